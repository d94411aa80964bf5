#pragma once

class Engine;

// "already-running": what a second copy of the game shows when another copy holds the data
// folder: the felt and a message box saying so; closing the box quits. The store of the data
// folder is never opened for it. (The GUI kit and the shell's assets must be added first.)
inline constexpr const char* kAlreadyRunningSceneName = "already-running";

void addAlreadyRunningScene(Engine& engine);
