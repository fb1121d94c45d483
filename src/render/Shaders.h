#pragma once
// The eleven shader programs and the operations that select them.
//
// Drawing code never binds a program itself: it calls one of the Use...
// operations, which builds the program on first use, fills the shared
// matrices for world or screen drawing, binds it and uploads its uniforms.
// A selection that is already in force costs nothing (see ProgramState.h).
#include <optional>
#include <string>

#include "render/ProgramState.h"

struct ShaderProgram {
    std::string vertexFile;
    std::string fragmentFile;
    unsigned program = 0;  // 0 after a failed link
    bool built = false;
    int ProgramKind = 3;  // chooses attribute bindings and extra uniforms
    int projectionLocation = -1;
    int modelviewLocation = -1;
    int extraLocation1 = -1;
    int extraLocation2 = -1;
    int hasScalar = 0;    // kinds 4 and 8 take one float
    bool failed = false;  // its build failed once; the selections stop trying
};

// The program record behind an id (built or not).
ShaderProgram& ProgramRecord(ProgramId id);

// Deletes every built program and clears the failure marks, so the next
// selections build them again from the asset directory (tests use it to
// start from a clean slate).
void ForgetShaderPrograms();

// A selection skips the uniforms a program already holds from its last
// selection. Code that sets a program's uniforms itself calls this after,
// so that every program is given its values afresh.
void ForgetGivenUniforms();

// The source text of a shader file, or nothing when it cannot be opened or
// is empty.
std::optional<std::string> shaderLoadSource(const std::string& path);

// Compiles one stage from a file; 0 when the source is missing or does not
// compile. stage is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER.
unsigned CompileShader(unsigned stage, const std::string& path);

// Compiles, binds the kind's attributes, links and looks up the uniforms.
// On failure the program stays unbuilt with name 0; the selections then
// mark it failed and, for the rest of the run, bind a stand-in that draws
// nothing.
bool BuildShaderProgram(ShaderProgram& program);

void UseShadowWorld(float alpha);  // dark silhouette with opacity alpha
void UseNormalFastWorld();
void UseNormalFastOverlayA();        // fixed set A: the whole property
void UseNormalFastOverlayB();        // fixed set B: -100..100
void UseSelectWorld(bool selected);  // glows when selected
void UseSelectScreen();              // always glowing
void UseNormalFastScreen();
void UseNormalFastScreenAt(float x, float y);
void UseHalfAlphaWorld();
void UseHalfAlphaScreen();
void UseHighlightColorWorld(const Rgba& colour, float size);  // outline in colour; size = picture width in pixels
void UseHighlightScreen(float size);
void UseDrawColor(const Rgba& colour);  // flat fill, no texture
void UseAlphaWorld(float alpha);
void UseAlphaScreen(float alpha);
void UseDeselectScreen();                      // dimmed and greyed
void UseColorShiftScreen(const Rgba& colour);  // texture tinted by colour
void UseColorShiftWorld(const Rgba& colour);
