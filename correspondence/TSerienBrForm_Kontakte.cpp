/*
 * Writes contacts, owner persons and insurances into numbered fields of the row being filled, and
 * converts between list entries and record numbers. A field number follows from the column's place
 * in its list, so adding, removing or moving a column shifts the fields after it. AddKontaktRow
 * and AddEigAdrRow append a row, copy in the house values that BuildObjektFelder left behind and
 * then write their own record, so BuildObjektFelder has to run first.
 */
#include "correspondence/TSerienBrForm.h"
#include "correspondence/Empfaengerlisten.h"
#include "core/db/Database.h"

namespace domv {

namespace {

const char* const kEigAdrSpalten[] = {"EANREDE", "ETITEL", "EVNAME", "ENAME", "EZUSATZ", "EBRIEFAN", "ESTR",
                                      "EPLZORT", "ETEL1", "ETEL2", "EHANDY", "EFAX", "EEMAIL", "EANREDE2",
                                      "ETITEL2", "EVNAME2", "ENAME2", "EZUSATZ2", "EBRIEFAN2", "ENOTIZ"};

QString feld(const TSerienBrForm::Datensatz& d, const char* spalte)
{
    return TSerienBrForm::alsText(d.value(QLatin1String(spalte)));
}

}

void TSerienBrForm::SetKontaktFelder(int knr)
{
    const Datensatz k = einzeln(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"), knr);
    // The 25 columns take fields 253 to 277, between the house fields, which end at 252, and the
    // insurance, which starts at 278.
    int p = 253;
    for (const char* c : {"KNR", "ONR", "ANREDE", "TITEL", "BRIEFAN", "NAME", "VORNAME", "ZUSATZ", "ANSPRECH", "BRANCHE", "TEL1",
                          "TEL2", "FAX", "MOBIL", "EMAIL", "STRASSE", "PLZ", "ORT", "BANK", "KONTO", "BLZ", "BIC", "IBAN",
                          "KONTOINH", "NOTIZ"})
        set(p++, feld(k, c));
}

void TSerienBrForm::SetEigAdrFelder(const Datensatz& person)
{
    // Fields 104 to 123, the same places vermieterKopieren uses for a landlord. Bank data is not
    // part of it; AddEigAdrRow writes that from 133.
    int p = 104;
    for (const char* c : kEigAdrSpalten)
        set(p++, feld(person, c));
}

void TSerienBrForm::SetVersicherungFelder(int id)
{
    const Datensatz v = einzeln(QStringLiteral("select * from VERSICHERUNG where ID=:ID"), QStringLiteral("ID"), id);
    int p = 278;
    for (const char* c : {"VERSBEZ", "VERSNR", "VERSKUNDEN_NR", "VERSSEIT", "VERSGEKUENDIGT"})
        set(p++, feld(v, c));
}

// Reads back the number that Eintrag puts behind the first 300 characters. An entry without a
// readable number there gives 0.
int TSerienBrForm::EntryKey(const QString& eintrag)
{
    return eintrag.mid(300).trimmed().toInt();
}

// "Bank" with key 42 becomes 4 letters, 296 spaces and 42. The display has to fit into 300
// characters, since leftJustified pads but does not cut.
QString TSerienBrForm::Eintrag(const QString& anzeige, int schluessel)
{
    return anzeige.leftJustified(300, u' ') + QString::number(schluessel);
}

// Output by e-mail or fax leaves out recipients without the address it needs; other kinds of
// output take everyone.
bool TSerienBrForm::eintragNoetig(const QString& email, const QString& fax) const
{
    if (kontext.ausgabeArt == Briefkontext::kEMail)
        return !email.isEmpty();
    if (kontext.ausgabeArt == Briefkontext::kFax)
        return !fax.isEmpty();
    return true;
}

QString TSerienBrForm::eintragZusatz(const QString& email, const QString& fax) const
{
    if (kontext.ausgabeArt == Briefkontext::kEMail)
        return QStringLiteral(" <") + email + u'>';
    if (kontext.ausgabeArt == Briefkontext::kFax)
        return QStringLiteral(" <Fax: ") + fax + u'>';
    return QString();
}

// False means that no row was added; the caller then must not write further fields for this
// contact.
bool TSerienBrForm::AddKontaktRow(const Datensatz& k, bool mitEintrag)
{
    const QString email = feld(k, "EMAIL");
    const QString fax = feld(k, "FAX");
    if (!eintragNoetig(email, fax))
        return false;
    const int row = appendRow();
    m_zeilen[size_t(row)].schluessel = k.value(QStringLiteral("KNR")).toInt();
    hauslisteKopieren();
    // A house that was not found also has kind 0, but its landlord list is empty and nothing is
    // copied.
    if (m_hausArt == 0)
        vermieterKopieren();
    SetKontaktFelder(k.value(QStringLiteral("KNR")).toInt());
    nullZellenLeeren(row);
    if (mitEintrag && empfaengerlisten) {
        QString anzeige = feld(k, "NAME");
        if (!feld(k, "ZUSATZ").isEmpty())
            anzeige += u' ' + feld(k, "ZUSATZ");
        if (!feld(k, "STRASSE").isEmpty())
            anzeige += QStringLiteral(", ") + feld(k, "STRASSE");
        if (!feld(k, "ORT").isEmpty())
            anzeige += QStringLiteral(", ") + feld(k, "PLZ") + u' ' + feld(k, "ORT");
        anzeige += eintragZusatz(email, fax);
        const int knr = k.value(QStringLiteral("KNR")).toInt();
        empfaengerlisten->hinzufuegen(Eintrag(anzeige, knr), knr == kontext.kontaktNr);
    }
    return true;
}

bool TSerienBrForm::AddEigAdrRow(const Datensatz& e, bool mitEintrag)
{
    const QString email = feld(e, "EEMAIL");
    const QString fax = feld(e, "EFAX");
    if (!eintragNoetig(email, fax))
        return false;
    const int row = appendRow();
    const int eignr = e.value(QStringLiteral("EIGNR")).toInt();
    // The person's number travels beside the row; «H-Frei1» keeps the house's value.
    if (kontext.empfaengerArt == 5)
        m_zeilen[size_t(row)].schluessel = eignr;
    hauslisteKopieren();
    // The person takes the block from 104 on, where a contact row carries the landlord, so
    // vermieterKopieren is not called here.
    SetEigAdrFelder(e);
    int p = 133;
    for (const char* c : {"EBANK", "EKONTO", "EBLZ", "EBIC", "EIBAN", "EKONTOINH"})
        set(p++, feld(e, c));
    nullZellenLeeren(row);
    if (mitEintrag && empfaengerlisten) {
        const QString anzeige = feld(e, "ENAME") + u' ' + feld(e, "EVNAME") + QStringLiteral(", ") + feld(e, "ESTR")
            + QStringLiteral(", ") + feld(e, "EPLZORT") + eintragZusatz(email, fax);
        empfaengerlisten->hinzufuegen(Eintrag(anzeige, eignr), eignr == kontext.eigNr);
    }
    return true;
}

}
