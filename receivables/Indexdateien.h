#pragma once
#include <QString>

namespace domv {

// The price-index files come with the program: the two fixed ones (base years,
// former indices), which nothing downloads, and the consumer price index of its
// release, which the download brings up to date.
namespace Indexdateien {
// Copies each file that the folder lacks into it (owner-only). A fixed file
// that is there is left as the firm may have completed it; the consumer price
// index, too, unless it holds no readable month.
void festeDateienAnlegen(const QString& ordner);
// The last month (year × 100 + month) of a consumer price index file; 0 when
// it is missing or not one.
int letzterMonat(const QString& datei);
}

}
