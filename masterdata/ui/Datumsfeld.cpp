#include "masterdata/ui/Datumsfeld.h"

namespace domv {

Datumsfeld::Datumsfeld(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
}

void Datumsfeld::setDatum(const QDate& d)
{
    setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

bool Datumsfeld::leer() const
{
    QString t = text();
    t.remove(u'.');
    return t.trimmed().isEmpty();
}

QDate Datumsfeld::datum() const
{
    const QStringList teile = text().split(u'.');
    if (teile.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int tag = teile[0].trimmed().toInt(&ok1);
    const int monat = teile[1].trimmed().toInt(&ok2);
    int jahr = teile[2].trimmed().toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return {};
    // Two digits of a year mean this century.
    if (teile[2].trimmed().size() <= 2)
        jahr += 2000;
    return QDate(jahr, monat, tag);
}

}
