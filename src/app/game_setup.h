#pragma once

#include "app/options.h"

class Engine;

// Everything a run of the game sets up once its preference store is open, in this order: the
// user's profile, which loads the stored record (so the first screen that asks for the balance
// finds it), and the player's statistics; the pictures and every screen's assets; the sound; the
// scenes; the scene asked for, whose builder opens the start screen when it is the game's; then the
// advertising. False, with an error line, when that scene is not there. The program calls it, and
// so do the tests of whole runs without a process of their own.
bool setUpGame(Engine& engine, const Options& options);
