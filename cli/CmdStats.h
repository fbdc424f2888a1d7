#pragma once
// The statistical words of `generate`, which CmdHistogram's `generate` hands over.
#include <QStringList>

namespace lumivex::cli {

// args as `generate` got them: equalize IN | match IN TARGET | otsu IN | stretch IN P.
// Throws TCliUsage for any other word.
int GenerateStatistical(const QStringList& args);

}  // namespace lumivex::cli
