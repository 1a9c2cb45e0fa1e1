#include "bench/support/PdfWoerter.h"

#include <QProcess>
#include <QRegularExpression>

namespace domv::bench {

QStringList pdfWoerter(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    QStringList w = QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts);
    w.sort();
    return w;
}

} // namespace domv::bench
