#pragma once
// The report procedures the family dispatchers call, by procedure name. Every subsystem
// registers its procedures when it is built; a name nobody registered runs nothing, so an id
// whose printout does not exist yet prints nothing and shows nothing.
//
// Each procedure name has one argument order, fixed by the dispatch tables; registering a name
// the tables do not know, or with another argument order, is refused at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv::win {
class Window;
}

namespace qv::framework {

// The argument orders of the report procedures.
using ReportPreview = std::function<void(std::uint8_t preview)>;
using ReportPreviewDocument = std::function<void(std::uint8_t preview, double document)>;
using ReportPreviewFlag = std::function<void(std::uint8_t preview, std::uint8_t flag)>;
using ReportPreviewFlagsDocument = std::function<void(std::uint8_t preview, std::uint8_t first,
                                                      std::uint8_t second, double document)>;
using ReportDocumentPreview = std::function<void(double document, std::uint8_t preview)>;

using ReportCall = std::variant<ReportPreview, ReportPreviewDocument, ReportPreviewFlag,
                                ReportPreviewFlagsDocument, ReportDocumentPreview>;

// The report wizard's run of a saved wizard report.
using WizardReportRunner =
    std::function<void(std::int32_t report, std::uint8_t preview, win::Window* owner)>;

// Registers (or replaces) a report procedure. Throws std::invalid_argument for a name that no
// dispatch table calls or for an argument order other than the one the tables call it with.
void registerReportProcedure(std::string_view name, ReportCall call);
// The registered procedure, or nothing.
std::optional<ReportCall> findReportProcedure(std::string_view name);
// Every procedure name the dispatch tables call, with the argument order they use (the index
// of the ReportCall alternative).
std::vector<std::pair<std::string, std::size_t>> knownReportProcedures();

// WYKONAJRAPORTKREATORA, registered by the report wizard; without it nothing runs.
void registerWizardReportRunner(WizardReportRunner runner);
WizardReportRunner wizardReportRunner();

// Forgets every registration (tests start from an empty registry).
void clearReportRegistry();

}  // namespace qv::framework
