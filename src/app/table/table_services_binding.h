#pragma once

#include "table/table_services.h"

// What the table asks of the screens around it: the profile's video reward button, hidden
// while a match is played.
TableServices videoRewardServices();
