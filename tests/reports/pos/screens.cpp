// The screens of the folder under test, registered as the program registers them.
void RegisterPosReportsScreens();
void RegisterScreensUnderTest() { RegisterPosReportsScreens(); }
