#pragma once

#include "app/options.h"

class AdManager;
class Engine;

// The program's advertising: the house adverts' pictures and prefabs, the two local ad services
// as the command line sets them (latency, fill, failing loads, the second service, the seed),
// and the ad manager over them (banner and debug lines), all on one root kept for the whole run
// and running while the game is paused. Call it once, after the GUI kit and the card pictures.
AdManager& addAdvertising(Engine& engine, const Options& options);
