#include "HandlerGuard.h"

#include "ErrorReport.h"

#include <exception>
#include <new>

void runGuarded(const std::function<void()>& handler) noexcept {
    try {
        try {
            handler();
        } catch (const std::bad_alloc&) {
            showErrorReport("Out of memory");
        } catch (const std::exception& error) {
            showErrorReport(error.what());
        } catch (...) {
            showErrorReport("Unknown error");
        }
    } catch (...) {
        // The report itself failed (most likely out of memory again); there is nothing left to tell.
    }
}
