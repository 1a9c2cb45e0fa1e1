#pragma once
#include <QString>
#include <QStringList>

namespace domv::bench {

// A PDF's words in order of their text, by pdftotext: what two files of the same
// content must say alike, the layout aside. The extraction may join a label with
// the box beside it, so a colon separates words too.
QStringList pdfWoerter(const QString& pdf);

} // namespace domv::bench
