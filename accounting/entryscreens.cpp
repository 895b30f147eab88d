// Defines the registration of the entry screens as an empty step.
void RegisterEntryScreens() {}
