#pragma once

// Registers the season-ticket change screens (KGI250, KGI260) with the screen factory; called
// once at start-up.
void RegisterChangeScreens();
