#pragma once
// The controller configuration ("controller.vdf"): a tree of quoted keys
// and values in braces that maps controller inputs to the game's actions.
#include <string>

// True when the file exists and holds a well-formed "controller_mappings"
// block with a "version". Otherwise false, with the reason in *error.
bool CheckControllerConfig(const std::string& path, std::string* error);

// The same check on text already in memory.
bool CheckControllerConfigText(const std::string& text, std::string* error);
