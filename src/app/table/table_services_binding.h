#pragma once

class Engine;

// Binds what the table asks of the screens around it (table/table_services.h).
void bindTableServices(Engine& engine);
