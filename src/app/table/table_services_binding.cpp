/*
 * Makes the table's service callbacks; each looks up the video button when called, and does
 * nothing without one.
 */
#include "app/table/table_services_binding.h"

#include "profile/free_video.h"

TableServices videoRewardServices() {
  TableServices services;
  services.joinGame = [] {
    if (FreeVideo* button = FreeVideo::Find()) button->JoinGame();
  };
  services.leaveGame = [] {
    if (FreeVideo* button = FreeVideo::Find()) button->LeaveGame();
  };
  return services;
}
