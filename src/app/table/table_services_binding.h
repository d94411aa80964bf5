#pragma once

class Engine;

// Binds the table's services (table/table_services.h) to the program's screens: the message
// box, the notification, the dialogs, the adverts and the store page.
void bindTableServices(Engine& engine);
