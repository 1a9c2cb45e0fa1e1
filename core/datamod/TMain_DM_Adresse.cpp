#include "core/datamod/TMain_DM.h"

namespace domv {

namespace {

QString feld(const QVariantMap& p, const char* name) { return p.value(QLatin1String(name)).toString(); }

// Salutation, title, first name and name of one person, blanks between those given.
QString zeile(const QString& anrede, const QString& titel, const QString& vname, const QString& name)
{
    QString s = anrede;
    for (const QString& t : {titel, vname, name})
        if (!t.isEmpty())
            s += QStringLiteral(" ") + t;
    return s.trimmed();
}

// The first character in lower case, the rest as it is.
QString klein(const QString& s) { return s.isEmpty() ? s : s.left(1).toLower() + s.mid(1); }

bool istFrau(const QString& anrede, const QString& briefAn)
{
    const QString a = anrede.trimmed();
    const QString b = briefAn.trimmed();
    return a == QStringLiteral("Frau") || a == QStringLiteral("Sehr geehrte Frau") || b == QStringLiteral("Sehr geehrte Frau");
}

QString vollerName(const QString& vname, const QString& name) { return vname.isEmpty() ? name : vname + QStringLiteral(" ") + name; }

// A letter salutation left empty follows the salutation: a letter never opens
// with the bare name.
QString briefanrede(const QString& briefAn, const QString& anrede)
{
    if (!briefAn.trimmed().isEmpty())
        return briefAn;
    const QString a = anrede.trimmed();
    if (a == QStringLiteral("Frau"))
        return QStringLiteral("Sehr geehrte Frau");
    if (a == QStringLiteral("Herr"))
        return QStringLiteral("Sehr geehrter Herr");
    return {};
}

}

void TMain_DM::FillNKMasterAddress(const QVariantMap& p, QVariantMap& m)
{
    const QString name = feld(p, "NAME"), name2 = feld(p, "NAME2");
    const QString vname = feld(p, "VNAME"), vname2 = feld(p, "VNAME2");
    const QString anrede = feld(p, "ANREDE"), anrede2 = feld(p, "ANREDE2");
    const QString titel = feld(p, "TITEL"), titel2 = feld(p, "TITEL2");
    const QString briefAn = briefanrede(feld(p, "BRIEFAN"), anrede), briefAn2 = briefanrede(feld(p, "BRIEFAN2"), anrede2);

    m[QStringLiteral("STRASSE")] = feld(p, "STR");
    m[QStringLiteral("PLZ_ORT")] = feld(p, "PLZORT");

    if (!name.isEmpty() && !name2.isEmpty()) {
        const QString zeile1 = zeile(anrede, titel, vname, name);
        const QString zeile2 = zeile(anrede2, titel2, vname2, name2);
        const bool frau1 = istFrau(anrede, briefAn);
        const bool frau2 = istFrau(anrede2, briefAn2);
        QString s;
        if (frau2 && !frau1) {
            // The woman first.
            m[QStringLiteral("ADR_1")] = zeile2;
            m[QStringLiteral("ADR_2")] = zeile1;
            s = briefAn.trimmed();
            if (s.isEmpty())
                s = anrede;
            if (!s.isEmpty())
                s = klein(s) + QStringLiteral(" ") + name + QStringLiteral(",");
            m[QStringLiteral("BRIEF_ANREDE")] = briefAn2 + QStringLiteral(" ") + name2 + QStringLiteral(", ") + s;
        } else {
            m[QStringLiteral("ADR_1")] = zeile1;
            m[QStringLiteral("ADR_2")] = zeile2;
            s = briefAn2.trimmed();
            if (s.isEmpty())
                s = anrede2;
            if (!s.isEmpty())
                s = klein(s) + QStringLiteral(" ") + name2 + QStringLiteral(",");
            else if (!frau2)
                s = QStringLiteral(" ") + name2 + QStringLiteral(",");
            m[QStringLiteral("BRIEF_ANREDE")] = briefAn + QStringLiteral(" ") + name + QStringLiteral(", ") + s;
        }
        m[QStringLiteral("ANREDE")] = anrede.isEmpty() && anrede2.isEmpty() ? QString() : anrede + QStringLiteral(" und ") + anrede2;
        m[QStringLiteral("NAME")] = vollerName(vname, name);
        m[QStringLiteral("NAME_2")] = vollerName(vname2, name2);
        return;
    }

    m[QStringLiteral("ADR_1")] = (titel.isEmpty() ? anrede : anrede + QStringLiteral(" ") + titel).trimmed();
    m[QStringLiteral("ADR_2")] = vollerName(vname, name).trimmed();
    m[QStringLiteral("ANREDE")] = (anrede + QStringLiteral(" ") + titel).trimmed();
    m[QStringLiteral("NAME")] = vollerName(vname, name);
    const QString damenUndHerren = QStringLiteral("Sehr geehrte Damen und Herren");
    QString ohneKomma = briefAn.trimmed();
    if (ohneKomma.endsWith(u','))
        ohneKomma.chop(1);
    if (ohneKomma.trimmed().isEmpty())
        m[QStringLiteral("BRIEF_ANREDE")] = damenUndHerren + u',';
    else if (ohneKomma.trimmed() == damenUndHerren)
        m[QStringLiteral("BRIEF_ANREDE")] = briefAn.trimmed().endsWith(u',') ? briefAn.trimmed() : briefAn.trimmed() + QStringLiteral(",");
    else
        m[QStringLiteral("BRIEF_ANREDE")] = briefAn + QStringLiteral(" ") + name + QStringLiteral(",");
}

}
