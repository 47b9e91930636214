// The add-in's entry points: open, close, remove, and the kit's documentation hook.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/debug_output.h"
#include "platform/windows.h"
#include "platform/xlcall.h"
#include "platform/xlw/Registry.h"
#include "platform/xlw/TempMemory.h"
#include "platform/xlw/XlfExcel.h"

namespace velquor {

namespace {
bool g_removed = false;
bool g_path_updated = false;

// Once per process: shows the add-in's full name while the add-in's folder joins the search
// path (on Windows only: on Linux shared libraries are not found through PATH).
void update_path_once(const xlw::XlfExcel& excel) {
    if (g_path_updated) return;
    g_path_updated = true;
    excel.SendMessage(excel.addin_file_name());
    win::append_folder_to_path(std::filesystem::path(excel.addin_file_name()).parent_path().u16string());
}
}  // namespace

VQ_EXPORT int xlAutoOpen() {
    try {
        win::send_error_stream_to_debugger();
        std::cerr << "Standard error stream sent to the debugger output" << std::endl;
        xlw::XlfExcel& excel = xlw::XlfExcel::Instance();
        update_path_once(excel);
        excel.SendMessage("Registering library...");
        const int failed = xlw::ExcelFunctionRegistrationRegistry::Instance().DoTheRegistrations();
        excel.ClearMessage();
        // Each failure is on the debugger output, which nobody sees: the user must know that
        // some functions will show #NAME?.
        if (failed > 0) {
            const std::size_t all = xlw::ExcelFunctionRegistrationRegistry::Instance().entries().size();
            excel.Alert("Velquor could not register " + std::to_string(failed) + " of its " + std::to_string(all) +
                        " functions; they show #NAME? in worksheets.");
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

VQ_EXPORT int xlAutoClose() {
    try {
        std::cerr << "Releasing resources" << std::endl;
        if (g_removed) xlw::ExcelFunctionRegistrationRegistry::Instance().DoTheDeregistrations();
        xlw::XlfExcel::DeleteInstance();
        xlw::TempMemory::TerminateProcess();
    } catch (...) {
        std::cerr << "Something bad happened in xlAutoClose" << std::endl;
    }
    // The host may unload the library next: its error stream must not point into it.
    win::restore_error_stream();
    return 1;
}

VQ_EXPORT int xlAutoRemove() {
    try {
        std::cerr << "Addin being unloaded" << std::endl;
        g_removed = true;
    } catch (...) {
        std::cerr << "Something bad happened in xlAutoRemove" << std::endl;
    }
    return 1;
}

VQ_EXPORT void xlwGenDoc(void*) {}

}  // namespace velquor
