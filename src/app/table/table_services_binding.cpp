#include "app/table/table_services_binding.h"

#include "profile/free_video.h"
#include "table/table_services.h"

void bindTableServices(Engine& /*engine*/) {
  TableServices& services = tableServices();
  services.joinGame = [] {
    if (FreeVideo* button = FreeVideo::Find()) button->JoinGame();
  };
  services.leaveGame = [] {
    if (FreeVideo* button = FreeVideo::Find()) button->LeaveGame();
  };
}
