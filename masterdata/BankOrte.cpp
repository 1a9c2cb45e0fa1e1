#include "masterdata/BankOrte.h"
#include "core/BankIdent.h"
#include "core/db/Database.h"

namespace domv::BankOrte {

QString listenTitel(int art)
{
    switch (art) {
    case Kasse:
        return QStringLiteral("Liste der Kassen");
    case Anlagekonto:
        return QStringLiteral("Liste der Anlagekonten");
    }
    return QStringLiteral("Liste der Bankenbezeichnungen und BLZ");
}

QString editorTitel(int art)
{
    switch (art) {
    case Kasse:
        return QStringLiteral("Kasse");
    case Anlagekonto:
        return QStringLiteral("Anlagekonto");
    }
    return QStringLiteral("Bank");
}

QString namensLabel(int art)
{
    return art == Bank ? QStringLiteral("Kreditinstitut:") : QStringLiteral("Bezeichnung:");
}

QString blzMaske(int land)
{
    return (land == 2 || land == 3) ? QString() : QStringLiteral("999 999 99;_");
}

QString blzText(const QString& masked)
{
    return masked.trimmed().isEmpty() ? QString() : masked;
}

bool BLZFrei(const QString& blz, Database& db)
{
    if (blz.trimmed().isEmpty())
        return true;
    return !db.scalar(QStringLiteral("select first 1 1 from BANKORT where BLZ=:BLZ"), {{QStringLiteral("BLZ"), blz}}).isValid();
}

std::optional<Fehler> speichernPruefen(const Eintrag& e, int art, bool neu, bool sepa, Database& db)
{
    if (e.bank.trimmed().isEmpty())
        return Fehler{kMsgKreditinstitut, Fehler::Name};
    if (art == Bank && e.blz.trimmed().isEmpty())
        return Fehler{kMsgBLZ, Fehler::BLZ};
    if (art == Bank && e.bic.trimmed().isEmpty() && sepa)
        return Fehler{kMsgBIC, Fehler::BIC};
    if (neu && !BLZFrei(e.blz, db))
        return Fehler{kMsgBLZVorhanden, Fehler::BLZ};
    return std::nullopt;
}

std::optional<Eintrag> ausVerzeichnis(const QString& blz, Database& db)
{
    QString ziffern;
    for (QChar c : blz)
        if (c.isDigit())
            ziffern += c;
    if (ziffern.isEmpty())
        return std::nullopt;
    QString bic, bank;
    BankIdent::BICZuBLZ(ziffern, bic, bank, db);
    if (bank.isEmpty() && bic.isEmpty())
        return std::nullopt;
    Eintrag e;
    e.bank = bank;
    e.bic = bic;
    e.blz = ziffern.size() == 8 ? ziffern.left(3) + u' ' + ziffern.mid(3, 3) + u' ' + ziffern.mid(6) : ziffern;
    return e;
}

QString nichtImVerzeichnisText(const QString& blz)
{
    return QStringLiteral("Die BLZ ") + blz.trimmed()
        + QStringLiteral(" ist im Bankleitzahlenverzeichnis nicht enthalten. Bitte prüfen Sie die Eingabe oder legen Sie "
                         "die Bank mit \"Neu\" an.");
}

}
