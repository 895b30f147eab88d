#pragma once

// Registers the accounting report screens with the screen factory.
void RegisterReportScreens();
