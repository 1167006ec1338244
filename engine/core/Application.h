#pragma once
// Application (core half): the program's quit request. The engine installs the handler that
// turns a quit into its own (deferred inside a frame); code anywhere can ask for it. Where the
// program keeps its data and content is the storage half, engine/storage/Application.h, which
// adds to the same namespace.
//
// Main thread only.
#include <functional>

namespace engine::Application {

// Asks the program to quit: runs the handler installed by the engine core, or, with none
// installed, only logs "Application.Quit".
void Quit();
// Installs the quit handler (an empty function removes it).
void SetQuitHandler(std::function<void()> handler);

// Set by the engine core while the program is shutting down.
bool IsQuitting();
void SetQuitting(bool quitting);

}  // namespace engine::Application
