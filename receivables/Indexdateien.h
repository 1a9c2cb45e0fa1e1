#pragma once
#include <QString>

namespace domv {

// The price-index files come with the program: the fixed ones (base years,
// former indices, the consumer price index on base 2015), which nothing
// downloads, and the consumer price index of its release, which the download
// brings up to date.
namespace Indexdateien {
// Copies each file that the folder lacks into it (owner-only). A file that is
// there is left as the firm may have completed it, unless it holds no figures
// and the shipped one does.
void festeDateienAnlegen(const QString& ordner);
// The last month (year × 100 + month) of a consumer price index file; 0 when
// it is missing or not one.
int letzterMonat(const QString& datei);
}

}
