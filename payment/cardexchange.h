#pragma once
#include <functional>

// Card-network exchanges without a frozen window. The exchange runs on a worker thread while
// the calling (user-interface) thread keeps its event loop: windows repaint and timers fire,
// but the windows open when the exchange started take no input (keys, clicks, wheel, close),
// so nothing can be pressed until the network has answered. A window the exchange itself
// opens (a signature dialog) takes input as usual.
namespace zelu::payment {

// Runs work to its end as above. tick gets the whole seconds elapsed: 0 at the start, then
// once a second, on the calling thread. An exception thrown by work is thrown again here.
void RunCardExchange(const std::function<void()>& work, const std::function<void(int seconds)>& tick = {});

// Runs f on the user-interface thread and waits for it (at once when called there): what an
// exchange shows or asks on the way (signature dialogs, raising the main window).
void RunOnUiThread(const std::function<void()>& f);

}  // namespace zelu::payment
