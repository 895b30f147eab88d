#pragma once

// Registers the season-ticket registration screens (KGI150, KGI160, KGI162) with the screen
// factory and their procedures; called once at start-up.
void RegisterRegistrationScreens();
