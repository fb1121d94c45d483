/*
 * Builds the GL programs on first use and switches between them, leaving out matrices, scalars and
 * colours a program already holds. A Use function passes its row to BeginSelection, which may
 * answer that nothing is to be done; otherwise BindSelected builds the program if needed and binds
 * it, and the upload helpers compare new values with what GivenTo remembers. Binding has to come
 * before uploading, since glUniform calls act on the program in use.
 */
#include "render/Shaders.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "app/Files.h"
#include "app/FrameStats.h"

namespace {

// Rows stand in the order of ProgramId, because the id is the index; a row out of place would bind
// another selection's shaders. The last number is the kind that decides which attributes are bound
// and which extra uniforms are looked up.
ShaderProgram Programs[ProgramCount] = {
    {"NormalFastColorShift.vsh", "NormalFastColorShift.fsh", 0, false, 12},
    {"NormalFast.vsh", "NormalFast.fsh", 0, false, 3},
    {"NormalFast.vsh", "NormalFast.fsh", 0, false, 3},
    {"HighLightShader.vsh", "HighLightShader.fsh", 0, false, 5},
    {"HighLightShader.vsh", "HighLightShader_Color.fsh", 0, false, 11},
    {"DrawColor.vsh", "DrawColor.fsh", 0, false, 7},
    {"NormalFastShadow.vsh", "NormalFastShadow.fsh", 0, false, 8},
    {"deselectTextureShader.vsh", "deselectTextureShader.fsh", 0, false, 3},
    {"NormalFastHalfAlpha.vsh", "NormalFastHalfAlpha.fsh", 0, false, 3},
    {"NormalFastAlpha.vsh", "NormalFastAlpha.fsh", 0, false, 8},
    {"Select.vsh", "Select.fsh", 0, false, 4},
};

// Must run before glLinkProgram, as attribute locations take effect only at linking.
void BindKindAttributes(GLuint program, int kind) {
    glBindAttribLocation(program, PositionAttribute, "Position");
    if (kind != 7) glBindAttribLocation(program, TexCoordAttribute, "TexCoordIn");
}

// Needs a linked program. What extraLocation1 refers to depends on the kind, and the upload has to
// fit it: one float for kinds 4 and 8, two for 5 and 11, four for 7 and 12. Kind 3 has no extra
// uniform.
void LookUpKindUniforms(ShaderProgram& p) {
    p.projectionLocation = glGetUniformLocation(p.program, "Projection");
    p.modelviewLocation = glGetUniformLocation(p.program, "Modelview");
    switch (p.ProgramKind) {
        case 4:
            p.extraLocation1 = glGetUniformLocation(p.program, "GlowAmount");
            break;
        case 5:
            p.extraLocation1 = glGetUniformLocation(p.program, "imageSize");
            break;
        case 7:
        case 12:
            p.extraLocation1 = glGetUniformLocation(p.program, "SourceColor");
            break;
        case 8:
            p.extraLocation1 = glGetUniformLocation(p.program, "Alpha");
            break;
        case 11:
            p.extraLocation1 = glGetUniformLocation(p.program, "imageSize");
            p.extraLocation2 = glGetUniformLocation(p.program, "colorValue");
            break;
        default:
            break;
    }
    p.hasScalar = (p.ProgramKind == 4 || p.ProgramKind == 8) ? 1 : 0;
}

void DropProgram(ShaderProgram& p) {
    glDeleteProgram(p.program);
    p.program = 0;
}

// What a selection binds when its program could not be built. A core
// context draws with program 0 in whatever way the driver likes (Mesa paints
// white), so a program that discards every fragment stands in: a missing
// shader then draws nothing, as the game expects.
GLuint DrawNothingProgram() {
    static GLuint program = [] {
        const char* vertex =
            "#version 140\nin vec2 Position;\nvoid main() { gl_Position = vec4(Position, 0.0, 1.0); }\n";
        const char* fragment = "#version 140\nout vec4 FragColor;\nvoid main() { discard; }\n";
        GLuint p = glCreateProgram();
        const char* sources[2] = {vertex, fragment};
        const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        for (int i = 0; i < 2; ++i) {
            GLuint shader = glCreateShader(stages[i]);
            glShaderSource(shader, 1, &sources[i], nullptr);
            glCompileShader(shader);
            glAttachShader(p, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(p, PositionAttribute, "Position");
        glLinkProgram(p);
        GLint linked = GL_FALSE;
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        // Compile results are not asked for separately: a shader that did not compile makes the
        // link fail, which gives 0 here.
        if (linked != GL_TRUE) {
            glDeleteProgram(p);
            return GLuint(0);
        }
        return p;
    }();
    return program;
}

// What each program was last given. A program keeps its uniforms while
// others are bound, and most selections hand it the matrices it already
// holds (the camera stays put for the whole world drawing): those go
// again only when they changed. A fresh program holds nothing yet.
struct Given {
    // Each flag says whether the values below it were sent to the program as now built; until it
    // is set they must not be compared.
    bool matrices = false;
    float modelview[16];
    float projection[16];
    bool scalar = false;
    float value = 0.0f;
    bool colour = false;
    Rgba tint;
};
Given GivenTo[ProgramCount];

// Gets the index from the record's address, so p must be an element of Programs itself and not a
// copy.
Given& GivenOf(const ShaderProgram& p) { return GivenTo[&p - Programs]; }

// Steps 3-5 of every selection, once BeginSelection has said there is work.
// A program that failed to build is not tried again: its files do not change
// while the game runs, and every attempt would put the missing-file box in
// front of the player once more, frame after frame. A program that draws
// nothing is bound instead.
ShaderProgram& BindSelected(const SelectionRow& row) {
    ShaderProgram& p = Programs[int(row.program)];
    if (!p.built && !p.failed) {
        p.failed = !BuildShaderProgram(p);
        // A newly linked program does not hold the values sent to an earlier one, so what was
        // remembered must go or a needed upload could be skipped.
        GivenOf(p) = Given{};
        NoteFrameEvent(FrameEventProgramBuilt);
    }
    glUseProgram(p.built ? p.program : DrawNothingProgram());
    return p;
}

void UploadMatrices(const ShaderProgram& p) {
    Given& given = GivenOf(p);
    if (p.built && given.matrices && std::memcmp(given.modelview, ModelviewMatrix, sizeof given.modelview) == 0 &&
        std::memcmp(given.projection, ProjectionMatrix, sizeof given.projection) == 0)
        return;
    glUniformMatrix4fv(p.modelviewLocation, 1, GL_FALSE, ModelviewMatrix);
    glUniformMatrix4fv(p.projectionLocation, 1, GL_FALSE, ProjectionMatrix);
    std::memcpy(given.modelview, ModelviewMatrix, sizeof given.modelview);
    std::memcpy(given.projection, ProjectionMatrix, sizeof given.projection);
    // Stays false for a program that failed to build, so its matrices are not taken as already
    // given.
    given.matrices = p.built;
}

void UploadScalar(const ShaderProgram& p, float value) {
    Given& given = GivenOf(p);
    if (p.built && given.scalar && given.value == value) return;
    glUniform1f(p.extraLocation1, value);
    given.value = value;
    given.scalar = p.built;
}

void UploadColour(const ShaderProgram& p, const Rgba& colour) {
    Given& given = GivenOf(p);
    if (p.built && given.colour && given.tint == colour) return;
    glUniform4f(p.extraLocation1, colour.r, colour.g, colour.b, colour.a);
    given.tint = colour;
    given.colour = p.built;
}

void SelectPlain(const SelectionRow& row) {
    // Returning here relies on the earlier selection's program still being bound, so code that
    // calls glUseProgram itself has to reset ActiveProgramState as well.
    if (!BeginSelection(row)) return;
    UploadMatrices(BindSelected(row));
}

// For a SameState row the value is ignored while that row is active: UseAlphaWorld(0.5f) directly
// followed by UseAlphaWorld(0.2f) keeps 0.5. Rows marked Never get past the check each time, and
// UploadScalar then leaves out an unchanged value.
void SelectWithScalar(const SelectionRow& row, float value) {
    if (!BeginSelection(row)) return;
    ShaderProgram& p = BindSelected(row);
    if (p.hasScalar) UploadScalar(p, value);
    UploadMatrices(p);
}

void SelectWithColour(const SelectionRow& row, const Rgba& colour) {
    // Without the colour here, BeginSelection would compare and remember its default, opaque
    // white, instead of the tint asked for.
    if (!BeginSelection(row, colour)) return;
    ShaderProgram& p = BindSelected(row);
    UploadColour(p, colour);
    UploadMatrices(p);
}

}  // namespace

ShaderProgram& ProgramRecord(ProgramId id) { return Programs[int(id)]; }

// Clears failed as well, so a program that could not be built gets another try at its next
// selection. ActiveProgramState is reset because a matching selection would otherwise return early
// although its program is deleted.
void ForgetShaderPrograms() {
    for (ShaderProgram& p : Programs) {
        if (p.built) glDeleteProgram(p.program);
        p.program = 0;
        p.built = false;
        p.failed = false;
    }
    ForgetGivenUniforms();
    ActiveProgramState = StateNone;
}

void ForgetGivenUniforms() {
    for (Given& given : GivenTo) given = Given{};
}

// Collects the file in chunks of up to 512 bytes: 1300 bytes arrive as 512, 512 and 276 before a
// read of 0 ends the loop. An empty file gives no value, just like one that cannot be opened.
std::optional<std::string> shaderLoadSource(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        std::fprintf(stderr, "shaderLoadSource(): Unable to open %s for reading\n", path.c_str());
        return std::nullopt;
    }
    std::string text;
    char chunk[512];
    size_t got;
    try {
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "shaderLoadSource(): malloc failed\n");
        std::fclose(file);
        return std::nullopt;
    }
    std::fclose(file);
    if (text.empty()) return std::nullopt;
    return text;
}

// Returns 0 both when the source cannot be loaded and when it does not compile; GL does not use 0
// as a shader name, so callers can test for it. The caller has to delete the shader returned.
unsigned CompileShader(unsigned stage, const std::string& path) {
    std::optional<std::string> source = shaderLoadSource(path);
    if (!source) {
        std::printf("Failed to load vertex shader");
        std::fflush(stdout);
        return 0;
    }
    GLuint shader = glCreateShader(stage);
    const GLchar* text = source->c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves p either built or with its program name at 0. It does not set failed itself; BindSelected
// derives that from the result.
bool BuildShaderProgram(ShaderProgram& p) {
    p.program = glCreateProgram();
    std::string vertexPath = AssetPath(p.vertexFile);
    std::string fragmentPath = AssetPath(p.fragmentFile);
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexPath);
    if (!vertex) {
        std::printf("Failed to compile vertex shader");
        std::fflush(stdout);
        DropProgram(p);
        return false;
    }
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentPath);
    if (!fragment) {
        std::printf("Failed to compile fragment shader");
        std::fflush(stdout);
        glDeleteShader(vertex);
        DropProgram(p);
        return false;
    }
    glAttachShader(p.program, vertex);
    glAttachShader(p.program, fragment);
    BindKindAttributes(p.program, p.ProgramKind);
    glLinkProgram(p.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::printf("Failed to link program: %u", p.program);
        std::fflush(stdout);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        DropProgram(p);
        return false;
    }
    // Detached first so that glDeleteShader frees the shaders at once; while attached they would
    // live as long as the program.
    glDetachShader(p.program, vertex);
    glDetachShader(p.program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    LookUpKindUniforms(p);
    p.built = true;
    return true;
}

void UseShadowWorld(float alpha) { SelectWithScalar(SelShadowWorld, alpha); }
void UseNormalFastWorld() { SelectPlain(SelNormalFastWorld); }
void UseNormalFastOverlayA() { SelectPlain(SelOverlayA); }
void UseNormalFastOverlayB() { SelectPlain(SelOverlayB); }
void UseSelectWorld(bool selected) { SelectWithScalar(SelSelectWorld, selected ? 0.0f : 1.0f); }
void UseSelectScreen() { SelectWithScalar(SelSelectScreen, 0.0f); }
void UseNormalFastScreen() { SelectPlain(SelNormalFastScreen); }

// The translation counts only when the selection is entered: x of 10 directly followed by x of 50
// keeps 10, as this row returns early on the same state.
void UseNormalFastScreenAt(float x, float y) {
    if (!BeginSelection(SelNormalFastScreenAt, {}, x, y)) return;
    UploadMatrices(BindSelected(SelNormalFastScreenAt));
}

void UseHalfAlphaWorld() { SelectPlain(SelHalfAlphaWorld); }
void UseHalfAlphaScreen() { SelectPlain(SelHalfAlphaScreen); }

// Size and colour are not remembered in Given, so both are sent each time the selection is
// entered; while it stays active, new values are ignored.
void UseHighlightColorWorld(const Rgba& colour, float size) {
    if (!BeginSelection(SelHighlightColorWorld)) return;
    ShaderProgram& p = BindSelected(SelHighlightColorWorld);
    glUniform2f(p.extraLocation1, size, size);
    glUniform4f(p.extraLocation2, colour.r, colour.g, colour.b, colour.a);
    UploadMatrices(p);
}

void UseHighlightScreen(float size) {
    if (!BeginSelection(SelHighlightScreen)) return;
    ShaderProgram& p = BindSelected(SelHighlightScreen);
    glUniform2f(p.extraLocation1, size, size);
    UploadMatrices(p);
}

void UseDrawColor(const Rgba& colour) { SelectWithColour(SelDrawColor, colour); }
void UseAlphaWorld(float alpha) { SelectWithScalar(SelAlphaWorld, alpha); }
// Shares its program, and so its remembered value, with UseAlphaWorld: going from one to the other
// with 0.5 both times sends no alpha, only the matrices if they differ.
void UseAlphaScreen(float alpha) { SelectWithScalar(SelAlphaScreen, alpha); }
void UseDeselectScreen() { SelectPlain(SelDeselectScreen); }
void UseColorShiftScreen(const Rgba& colour) { SelectWithColour(SelColorShiftScreen, colour); }
void UseColorShiftWorld(const Rgba& colour) { SelectWithColour(SelColorShiftWorld, colour); }
