#pragma once

// Tells the game's lower layers what they must hear from the higher ones, which they cannot
// include: the ad layer's sign-in answers reach the cross promotion, and the ad layer reads the
// backend's super cross-promotion switch. Done once at start-up (GameManager::init); every tie
// between the layers that does not show in an include is made here.
void wireGameLayers();
