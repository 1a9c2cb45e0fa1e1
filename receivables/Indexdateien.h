#pragma once
#include <QString>

namespace domv {

// The two fixed price-index files (base years, former indices) come with the
// program; nothing downloads them.
namespace Indexdateien {
// Copies each fixed file that the folder lacks into it (owner-only). A file
// that is there is left as the firm may have completed it.
void festeDateienAnlegen(const QString& ordner);
}

}
