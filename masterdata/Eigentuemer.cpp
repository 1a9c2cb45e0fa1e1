#include "masterdata/Eigentuemer.h"
#include "masterdata/Adresskopie.h"
#include "core/db/Database.h"

#include <QStringList>

namespace domv::Eigentuemer {

std::optional<Fehler> speichernPruefen(const Eingaben& e)
{
    if (e.faxErlaubt && e.fax.trimmed().isEmpty())
        return Fehler{kMsgFaxNr, Fehler::Fax};
    if (e.emailErlaubt && !e.email.contains(u'@'))
        return Fehler{kMsgEMail, Fehler::EMail};
    if (e.geburtstag1 && !e.datum1.isValid())
        return Fehler{kMsgGeburtsdatum, Fehler::Geburtstag1};
    if (e.geburtstag2 && !e.datum2.isValid())
        return Fehler{kMsgGeburtsdatum, Fehler::Geburtstag2};
    if (e.name.trimmed().isEmpty())
        return Fehler{kMsgName, Fehler::Name};
    return std::nullopt;
}

bool duplikatVorhanden(Database& db, const QString& name, const QString& vorname, int ausser)
{
    return db
        .scalar(QStringLiteral("select first 1 1 from EIGADR where coalesce(ENAME, '') = :N and coalesce(EVNAME, '') = :V "
                               "and EIGNR <> :A and EIGNR <> -1"),
                {{QStringLiteral("N"), name.trimmed()}, {QStringLiteral("V"), vorname.trimmed()}, {QStringLiteral("A"), ausser}})
        .isValid();
}

QString duplikatFrage(const QString& vorname, const QString& name)
{
    return QStringLiteral("Ein Eigentümer mit dem Vornamen \"") + vorname + QStringLiteral("\" und dem Namen \"") + name
        + QStringLiteral("\" ist bereits vorhanden! Trotzdem neu anlegen?");
}

QString anzeigeName(const QString& name, const QString& vorname)
{
    const QString n = name.trimmed(), v = vorname.trimmed();
    if (n.isEmpty() && v.isEmpty())
        return QStringLiteral("Unbelegt");
    if (n.isEmpty())
        return v;
    if (v.isEmpty())
        return n;
    return n + QStringLiteral(", ") + v;
}

QString kopfzeile(const QString& name, const QString& vorname, const QString& strasse, const QString& plzOrt)
{
    QString k = name.trimmed() + u' ' + vorname.trimmed();
    if (!strasse.trimmed().isEmpty())
        k += QStringLiteral(", ") + strasse.trimmed();
    if (!plzOrt.trimmed().isEmpty())
        k += QStringLiteral(", ") + plzOrt.trimmed();
    return k;
}

QString adresse(const QString& anrede, const QString& titel, const QString& vorname, const QString& name,
                const QString& zusatz, const QString& strasse, const QString& plzOrt)
{
    return QStringList{anrede.trimmed() + u' ' + titel.trimmed(), vorname.trimmed() + u' ' + name.trimmed(), zusatz.trimmed(),
                       strasse.trimmed(), plzOrt.trimmed()}
        .join(Adresskopie::zeilenende());
}

QString kontoinhaber(const QString& name, const QString& vorname)
{
    return vorname.trimmed().isEmpty() ? name.trimmed() : name.trimmed() + u' ' + vorname.trimmed();
}

bool blzUnvollstaendig(const QString& blz, int land)
{
    if (land == 2 || land == 3)
        return false;
    QString ziffern;
    for (QChar c : blz)
        if (c.isDigit())
            ziffern += c;
    if (blz.trimmed().isEmpty())
        return false;
    return ziffern.size() != 8;
}

}
