/*
 * Reads a house with its bank accounts, administrator, supervisor, advisory board and landlord,
 * and keeps the texts in two lists ordered like the fields of the form. BuildObjektFelder fills
 * the lists once for a house; hauslisteKopieren and vermieterKopieren then copy them into the row
 * being filled, for as many rows as needed and without new queries. An entry's field is the start
 * of its list plus its index, so each block has to add its full number of entries even when its
 * record is missing.
 */
#include "correspondence/TSerienBrForm.h"
#include "core/DateProc.h"
#include "core/TVars.h"
#include "core/db/Database.h"

namespace domv {

namespace {

// 163 + 90 = 253, where the contact fields begin. The landlord's block ends at 104 + 43 - 1 = 146,
// below the house.
constexpr int kHausAnfang = 163;
constexpr int kHausFelder = 90;
constexpr int kVermieterAnfang = 104;
constexpr int kVermieterFelder = 43;

const char* const kBankSpalten[] = {"BEZEICHNUNG", "KONTO", "BLZ", "BIC", "IBAN", "INHABER"};

}

void TSerienBrForm::BuildObjektFelder(int onr)
{
    m_hausNr = onr;
    ++m_hausAufbauten;
    m_hausListe.clear();
    m_vermieterListe.clear();
    auto wert = [](const Datensatz& d, const char* spalte) { return alsText(d.value(QLatin1String(spalte))); };

    // The house alone; its owner person and administrator are read on their
    // own, so that a house without them still gives its own values.
    const Datensatz haus = einzeln(QStringLiteral("select * from OBJEKTE where ONR=:ONR"), QStringLiteral("ONR"), onr);
    // A missing house also reads as 0, the kind of a rental house, so the landlord part below
    // tests haus for being empty as well.
    m_hausArt = haus.value(QStringLiteral("BSONST")).toInt();
    const QVariant lev = haus.value(QStringLiteral("LEVBANKNR"));
    const QVariant lev2 = haus.value(QStringLiteral("LEVBANKNR2"));

    // Bank accounts: the paying account, for a house of both kinds its second
    // paying account, then the house's other bank accounts in number order.
    QList<Datensatz> konten;
    QList<bool> vorhanden;
    // Adds a slot even for a null or unknown number, so the paying account keeps the first place.
    // vorhanden runs parallel to konten and tells a found account from an empty slot.
    auto bank = [&](const QVariant& nr) {
        const Datensatz b = nr.isNull() ? Datensatz()
                                        : einzeln(QStringLiteral("select * from BANKEN where NR=:NR"), QStringLiteral("NR"), nr);
        konten << b;
        vorhanden << !b.isEmpty();
    };
    bank(lev);
    // With paying accounts 4 and 7 and house accounts 4, 7 and 9, the slots become 4, 7, 9. Equal
    // numbers do not take two slots.
    const bool zweites = m_hausArt == 2 && lev2.toInt() != lev.toInt();
    if (zweites)
        bank(lev2);
    {
        Query& q = m_db.prepared(QStringLiteral("select * from BANKEN where ART=0 "
                                                "and NR in (select BANKNR from OBJBANKEN where ONR=:ONR) order by NR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (konten.size() < 3 && q.next()) {
            const QVariant nr = q.value(QStringLiteral("NR"));
            if (!lev.isNull() && nr.toInt() == lev.toInt())
                continue;
            if (zweites && !lev2.isNull() && nr.toInt() == lev2.toInt())
                continue;
            konten << lesen(q);
            vorhanden << true;
        }
        // The loop can stop at three slots with rows still pending, and the statement is held by
        // reference and outlives this block, so its result is closed here.
        q.close();
    }
    while (konten.size() < 3) {
        konten << Datensatz();
        vorhanden << false;
    }

    QStringList& h = m_hausListe;
    for (const char* s : {"ONR", "ART", "OBEZ", "OSTRASSE", "OPLZORT", "BKVON", "BKBIS", "HKVON", "HKBIS"})
        h << wert(haus, s);
    // Three slots of six entries give 18, whatever was found; a slot without an account gets
    // spaces.
    for (int k = 0; k < 3; ++k)
        for (const char* s : kBankSpalten)
            h << (vorhanden[k] ? wert(konten[k], s) : QStringLiteral(" "));
    for (int i = 1; i <= 12; ++i)
        h << alsText(haus.value(QStringLiteral("FRINH%1").arg(i)));
    h << wert(haus, "NOTIZ");

    const QVariant verwNr = haus.value(QStringLiteral("VERWNR"));
    const Datensatz verw = verwNr.isNull()
        ? Datensatz()
        : einzeln(QStringLiteral("select * from VERWALTER where NR=:NR"), QStringLiteral("NR"), verwNr);
    for (const char* s : {"VERWNAME", "VERWFIRMA", "VERWSTR", "VERWORT", "VERWTEL", "VERWTEL2", "VERWMOB", "VERWFAX", "VERWMAIL"})
        h << wert(verw, s);
    for (const char* s : {"BANK", "KONTO", "BLZ", "BIC", "IBAN", "KONTOINH"})
        h << wert(verw, s);
    for (const char* s : {"STEUERNUMMER", "FINANZAMT", "USTID"})
        h << wert(haus, s);
    for (const char* s : {"HMNAME", "HMFIRMA", "HMSTR", "HMORT", "HMTEL", "HMTEL2", "HMHANDY", "HMFAX", "HMEMAIL"})
        h << wert(haus, s);

    // Technical supervisor: the contact of BETREUER_NR1.
    const QVariant betreuer = haus.value(QStringLiteral("BETREUER_NR1"));
    // Both branches add nine entries: nine spaces, or four from the first statement and five from
    // the loop.
    if (betreuer.isNull()) {
        for (int i = 0; i < 9; ++i)
            h << QStringLiteral(" ");
    } else {
        const Datensatz k = einzeln(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"), betreuer);
        h << wert(k, "VORNAME") + u' ' + wert(k, "NAME") << wert(k, "ZUSATZ") << wert(k, "STRASSE")
          << wert(k, "PLZ") + u' ' + wert(k, "ORT");
        for (const char* s : {"TEL1", "TEL2", "MOBIL", "FAX", "EMAIL"})
            h << wert(k, s);
    }

    // Advisory board: the first of the three numbers that is set.
    QVariant vbr;
    // With null, 12 and 15 the result is 12; once vbr is set, the later numbers no longer count.
    for (const char* s : {"VBR_NR1", "VBR_NR2", "VBR_NR3"})
        if (vbr.isNull() && !haus.value(QLatin1String(s)).isNull())
            vbr = haus.value(QLatin1String(s));
    const Datensatz beirat = vbr.isNull()
        ? Datensatz()
        : einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"), vbr);
    for (const char* s : {"ENAME", "EZUSATZ", "ESTR", "EPLZORT", "ETEL1", "ETEL2", "EHANDY", "EFAX", "EEMAIL"})
        h << wert(beirat, s);

    // Landlord of a rental house: its owner person as the owner block.
    if (m_hausArt == 0 && !haus.isEmpty()) {
        const QVariant eignr = haus.value(QStringLiteral("EIGNR"));
        const Datensatz e = eignr.isNull()
            ? Datensatz()
            : einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"), eignr);
        QStringList& v = m_vermieterListe;
        for (const char* s : {"EANREDE", "ETITEL", "EVNAME", "ENAME", "EZUSATZ", "EBRIEFAN", "ESTR", "EPLZORT", "ETEL1", "ETEL2",
                              "EHANDY", "EFAX", "EEMAIL", "EANREDE2", "ETITEL2", "EVNAME2", "ENAME2", "EZUSATZ2", "EBRIEFAN2", "ENOTIZ"})
            v << wert(e, s);
        // Nine blanks for fields 124 to 132 bring the bank data to 133, where AddEigAdrRow writes
        // it too. The eight after it fill up to 146.
        for (int i = 0; i < 9; ++i)
            v << QString();
        for (const char* s : {"EBANK", "EKONTO", "EBLZ", "EBIC", "EIBAN", "EKONTOINH"})
            v << wert(e, s);
        for (int i = 0; i < 8; ++i)
            v << QString();
    }

    const QString heuteText = DateProc::DateToStr(heute());
    // Without Vars the target is 0 days.
    const int ziel = Vars ? Vars->MahnzielTage : 0;
    h << heuteText << QStringLiteral(" ") << QStringLiteral(" ") << QString::number(ziel)
      << DateProc::IncDatumStr(heuteText, ziel);
    // 9 house, 18 bank, 13 for FRINH and note, 15 administrator, 3 tax, four blocks' worth of 27
    // in nines, and 5 for the dates make 90. Q_ASSERT does nothing in release builds, so a wrong
    // count there would shift the later fields unnoticed.
    Q_ASSERT(h.size() == kHausFelder);
    Q_ASSERT(m_vermieterListe.isEmpty() || m_vermieterListe.size() == kVermieterFelder);
}

void TSerienBrForm::hauslisteKopieren()
{
    for (int i = 0; i < m_hausListe.size(); ++i)
        set(kHausAnfang + i, m_hausListe[i]);
}

// Copies nothing when the list is empty, as it is for a house of another kind.
void TSerienBrForm::vermieterKopieren()
{
    for (int i = 0; i < m_vermieterListe.size(); ++i)
        set(kVermieterAnfang + i, m_vermieterListe[i]);
}

}
