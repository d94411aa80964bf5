#pragma once

#include <span>
#include <string>
#include <string_view>

class Engine;

// "shell": the dialog manager's services on the felt. Buttons open an OK box, a Có/Không
// question (its "Có" shows a notification saying it was confirmed), a box with a long text,
// three notifications at once (shown A, C, B) and a sample dialog, built once and reused, that
// shows how often it was opened and can ask a question over itself.
inline constexpr const char* kShellSceneName = "shell";

// Scripts for screenshots (`tienlen --scene shell --demo NAME`): each presses the scene's own
// buttons at fixed moments from the first frame (the box pops in for 0.3 s after its press).
//   messagebox    the OK box, pressed at 0.25 s
//   yesno         the Có/Không question, at 0.25 s
//   confirmed     the question at 0.25 s, its "Có" at 0.8 s: the notification slides in
//   longtext      the box with a long text, at 0.25 s
//   notification  the three notifications, at 0.5 s: the first is mid-slide at 0.6 s
//   dialog        the sample dialog, at 0.25 s
//   dialog-question  the sample dialog at 0.25 s, its question over it at 0.8 s
std::span<const std::string_view> shellDemoNames();

// Registers the scene and its sample dialog "GUI/ShellSample" (the GUI kit and the shell's
// assets must be added first). `demo` names a script above, or is empty.
void addShellScene(Engine& engine, std::string demo = {});
