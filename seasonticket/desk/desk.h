#pragma once

// Registers the season-ticket desk screens with the screen factory; called once at start-up.
void RegisterDeskScreens();
