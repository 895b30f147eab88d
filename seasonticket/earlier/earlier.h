#pragma once

// Registers the earlier registration screens (KGI170, KGI180, KGI190, KGI200) and their
// start-up class names with the screen factory; called once at start-up.
void RegisterEarlierScreens();
