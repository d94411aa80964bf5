#pragma once

class Engine;

// Binds what the table asks of the screens around it (table/table_services.h): the profile's
// video reward button, hidden while a match is played.
void bindTableServices(Engine& engine);
