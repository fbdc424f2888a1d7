// Filter base reader: a base file held in memory, listed and read as the database
// window lists and shows it.
#include <QBuffer>

#include "FuzzSupport.h"
#include "MbFilterRec01.h"
#include "MbFilterStore01.h"
#include "MbServiceDb01.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(fuzz::Bytes(data, size));
    TMicroBase store(kFilterRecSize);
    if (!store.OpenBaseDevice(std::move(buffer), QStringLiteral("fuzz.fdb"))) fuzz::Finding();
    const int32_t count = store.RecCount();
    if (count != int32_t(size / kBaseRecSize)) fuzz::Finding();
    // Both listings, one of them of a single type (which one varies with the input).
    const int type = int(size % (kFilterTypeCount + 1));
    for (uint8_t status : {kRecDeleted, kRecWorking}) {
        std::vector<TListedRec> entries = ListFilterRecs(store, status, status == kRecWorking ? type : 0);
        SortByName(entries);
        for (const TListedRec& e : entries)
            if (e.Position < 0 || e.Position >= count) fuzz::Finding();
    }
    for (int32_t n = 0; n <= count; ++n) {
        const uint8_t* record = store.ReadRec(n);
        if ((record == nullptr) != (n == count)) fuzz::Finding();
        if (!record) break;
        // The numbers of a record come back unchanged when it is written again.
        const TFilterRec rec = DecodeFilterRec(record);
        const TFilterRec again = DecodeFilterRec(EncodeFilterRec(rec).data());
        if (again.Kernel != rec.Kernel || again.Scale != rec.Scale || again.FilterType != rec.FilterType) fuzz::Finding();
    }
    return 0;
}
