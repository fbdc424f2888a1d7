#include "Recorders.h"

namespace lumivex::test {

QStringList TRecordingReporter::Texts() const {
    QStringList out;
    for (const auto& e : Entries) out << e.Text;
    return out;
}

}  // namespace lumivex::test
