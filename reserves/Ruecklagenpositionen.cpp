/*
 * Maintains the reserve positions of a house: it creates and deletes them, offers their accounts,
 * checks what the editor holds and keeps the account marks in step. A new position starts with
 * freieVorauszahlungsart, whose number goes to anlegen and to vorauszahlungsartAnlegen. A save
 * runs speichernPruefen and then markieren, which needs the accounts as konten read them before
 * the change. Cancelling a new position and deleting an old one share verwerfen. No routine here
 * opens or commits a unit of work, so a caller must wrap the steps that belong together.
 */
#include "reserves/Ruecklagenpositionen.h"
#include "core/DisplayFormat.h"
#include "core/db/Database.h"

namespace domv {

namespace {
// The default item names contain umlauts, so the literals are read as UTF-8; read as Latin-1, the
// "ä" of "Solidaritätszuschlag" would become two characters.
QString s(const char* text) { return QString::fromUtf8(text); }
// Keeps an account that was not chosen (NULL) apart from a number; toInt alone would turn NULL
// into account 0.
std::optional<int> zahl(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}
}

// The dataset is declared before m_db and therefore initialised first, so it has to be given the
// parameter db and not the member.
Ruecklagenpositionen::Ruecklagenpositionen(Database& db)
    : RueckPosIBDataSet(db, QStringLiteral("RueckPosIBDataSet"), QStringLiteral("select * from RUECKPOS where NR=:INR"),
                        QStringLiteral("RUECKPOS"))
    , m_db(db)
{
    const QString f = QStringLiteral("#,##0.00 EUR");
    for (const char* feld : {"ANFSTAND", "ENDSTAND", "ZUF", "ENTN", "ZUFNACHZ", "ZUF_SOLL", "ENDSTAND_SOLL"})
        RueckPosIBDataSet.setDisplayFormat(QString::fromLatin1(feld), f);
    for (int i = 1; i <= 6; ++i)
        RueckPosIBDataSet.setDisplayFormat(QStringLiteral("POS%1").arg(i), f);
}

// NR comes from a generator in anlegen, so ordering by it gives the order of creation. Names are
// trimmed here, so callers can compare and show them as they are.
QList<Ruecklagenpositionen::Eintrag> Ruecklagenpositionen::liste(int onr)
{
    QList<Eintrag> out;
    Query q(m_db, QStringLiteral("select NR, NAME, KONTO_VZ from RUECKPOS where ONR = :ONR order by NR"));
    q.bind({{QStringLiteral("ONR"), onr}});
    q.exec();
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt()});
    return out;
}

// Walks the seven candidates 60110, 60120 ... 60170 upwards and takes the first that no position
// of the house holds. With 60110 and 60130 in use it returns 60120, whereas counting would give
// 60110 + 10 x 2 = 60130, which is taken.
std::optional<int> Ruecklagenpositionen::freieVorauszahlungsart(int onr)
{
    // The rule "60110 + 10 x count" would hand out a number still in use after a
    // deletion; the lowest free one keeps KONTO_VZ unique within the house.
    QList<int> belegt;
    for (const Eintrag& e : liste(onr))
        belegt << e.kontoVZ;
    // The limit counts positions, not numbers, so a house with seven positions is full even if one
    // of them holds a number outside the candidates.
    if (belegt.size() >= kMaximal)
        return std::nullopt;
    for (int i = 0; i < kMaximal; ++i) {
        const int k = kErsteVorauszahlungsart + 10 * i;
        if (!belegt.contains(k))
            return k;
    }
    // At most six numbers are taken at this point, so one of the seven candidates is free and the
    // loop has already returned it.
    return std::nullopt;
}

// Writes only the RUECKPOS record. The accounts KZUF, KENTN and KNRP are not set here, and the
// matching VORAUSZ record is the task of vorauszahlungsartAnlegen, called with the same kontoVZ.
int Ruecklagenpositionen::anlegen(int onr, int kontoVZ)
{
    // The number is drawn before the insert because the caller needs it to load the new record and
    // to attach stock accounts to it.
    const int nr = int(m_db.genId(QStringLiteral("RUECKPOS_NR_GEN")));
    m_db.execute(QStringLiteral("insert into RUECKPOS (NR, ONR, KONTO_VZ, ANFSTAND, ENDSTAND, ZUF, ENTN, ZUFNACHZ, "
                                "POS1NAME, POS2NAME, POS3NAME, POS4NAME, POS5NAME, POS6NAME, "
                                "POS1CHECK, POS2CHECK, POS3CHECK, POS4CHECK, POS5CHECK, POS6CHECK) "
                                "values (:NR, :ONR, :VZ, 0, 0, 0, 0, 0, :N1, :N2, :N3, :N4, :N5, :N5, "
                                "'J', 'J', 'J', 'N', 'N', 'N')"),
                 {{QStringLiteral("NR"), nr},
                  {QStringLiteral("ONR"), onr},
                  {QStringLiteral("VZ"), kontoVZ},
                  {QStringLiteral("N1"), s("Zinsen")},
                  {QStringLiteral("N2"), s("Zinsabschlagsteuer")},
                  {QStringLiteral("N3"), s("Solidaritätszuschlag")},
                  {QStringLiteral("N4"), s("Kapitalertragssteuer")},
                  {QStringLiteral("N5"), s("Frei definierbar")}});
    return nr;
}

// Lists the accounts of one class, leaving out those that another position of the house holds in
// the same column. The position's own account stays in the list through NR <> :NR, so an editor
// can still show the current choice. The "is not null" is essential: in SQL a single NULL inside
// "not in" keeps the condition from becoming true, so one position without an account would empty
// the whole list.
QList<Ruecklagenpositionen::Konto> Ruecklagenpositionen::kontenliste(int onr, int nr, int klasse, const char* spalte)
{
    // The column name is one of two constants of this file, never user text.
    const QString sql = QStringLiteral("select KNR, KBEZ from KONTEN where ONR = :ONR and KKLASSE = :KL and KNR not in "
                                       "(select %1 from RUECKPOS where ONR = :ONR2 and NR <> :NR and %1 is not null) "
                                       "order by KNR")
                            .arg(QString::fromLatin1(spalte));
    QList<Konto> out;
    Query q(m_db, sql);
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KL"), klasse}, {QStringLiteral("ONR2"), onr}, {QStringLiteral("NR"), nr}});
    q.exec();
    while (q.next()) {
        const int knr = q.value(0).toInt();
        out.append({knr, kontoText(knr, q.value(1).toString())});
    }
    return out;
}

QList<Ruecklagenpositionen::Konto> Ruecklagenpositionen::zufuehrungskonten(int onr, int nr)
{
    return kontenliste(onr, nr, 1, "KZUF");
}

QList<Ruecklagenpositionen::Konto> Ruecklagenpositionen::entnahmekonten(int onr, int nr)
{
    return kontenliste(onr, nr, 19, "KENTN");
}

// Pads the number to five digits because kontoAusText cuts it out again by position: 1234 with
// "Bank" becomes "01234 Bank". The pair only works for numbers of at most five digits.
QString Ruecklagenpositionen::kontoText(int knr, const QString& kbez)
{
    return QStringLiteral("%1").arg(knr, 5, 10, QLatin1Char('0')) + u' ' + kbez.trimmed();
}

// Reverses kontoText: "01234 Bank" gives "01234" and then 1234, as toInt reads base 10 and ignores
// leading zeros. An empty text or one without a leading number gives -1, the value that
// speichernPruefen takes as no selection.
int Ruecklagenpositionen::kontoAusText(const QString& text)
{
    bool ok = false;
    const int k = text.left(5).trimmed().toInt(&ok);
    return ok ? k : -1;
}

// Asks the stored RUECKBKT rows and not the editor, so a stock account has to be written before
// the position can pass speichernPruefen.
bool Ruecklagenpositionen::hatBestandskonto(int onr, int nr)
{
    return m_db.scalar(QStringLiteral("select count(*) from RUECKBKT where ONR = :ONR and RUECKPOS = :NR"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}})
               .toInt()
        > 0;
}

// Stops at the first failing check and returns its kind together with the text, so the caller can
// react to the kind without reading the message. A default Pruefung with Fehler::Keiner means that
// saving may go on. Nothing is written here.
Ruecklagenpositionen::Pruefung Ruecklagenpositionen::speichernPruefen(int onr, int nr, const Eingabe& e)
{
    const QString nichtGespeichert = QStringLiteral("\nRücklagenposition kann nicht gespeichert werden.");
    if (e.name.trimmed().isEmpty())
        return {Fehler::Name, QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")};
    // Empty lists are tested before the selection: with no account to choose from, the user has to
    // hear that one must be created, not that one must be picked.
    if (e.zufuehrungen == 0 || e.entnahmen == 0)
        return {Fehler::Konten, QStringLiteral("Sie müssen zuerst ein neues Sachkonto für Zuführungen (Art: K) und Entnahmen "
                                               "(Art: E) unter Haus-Kontenrahmen-Konten anlegen.")
                                    + nichtGespeichert};
    if (e.kzuf < 0 || e.kentn < 0)
        return {Fehler::Auswahl, QStringLiteral("Wählen Sie bitte ein Konto für Zuführungen und Entnahmen aus. ") + nichtGespeichert};
    if (!hatBestandskonto(onr, nr))
        return {Fehler::Bestandskonto,
                QStringLiteral("Bitte geben Sie mindestens ein Rücklagenbestandskonto ein. (Schalter \"Rücklagen-Bestandskonten "
                               "(Aktiv) z.B. Festgeld, Sparbuch etc.\" anklicken)")};
    if (!e.knrp)
        return {Fehler::Passivkonto, kMsgPassivkontoFehlt};
    return {};
}

// A mark of -1 means that the account is free, and the position's own mark is accepted so that its
// account can be chosen again. For position 12, marks -1 and 12 pass while 15 is refused.
QString Ruecklagenpositionen::passivkontoPruefen(int nr, int knr, int rlposDesKontos)
{
    if (rlposDesKontos >= 0 && rlposDesKontos != nr)
        return QStringLiteral("Das Konto ") + QString::number(knr)
            + QStringLiteral(" wurde bereits einer anderen Rücklagenposition vergeben. Wählen Sie bitte ein anderes Konto aus.");
    return {};
}

// Reads the accounts as stored. An unknown NR gives three empty values, the same as a position
// without accounts, and markieren then has nothing to clear.
Ruecklagenpositionen::Konten Ruecklagenpositionen::konten(int nr)
{
    Query q(m_db, QStringLiteral("select KZUF, KENTN, KNRP from RUECKPOS where NR = :NR"));
    q.bind({{QStringLiteral("NR"), nr}});
    q.exec();
    Konten k;
    if (q.next()) {
        k.kzuf = zahl(q.value(0));
        k.kentn = zahl(q.value(1));
        k.knrp = zahl(q.value(2));
    }
    return k;
}

// Moves the marks in two passes, and clearing has to come first. If only KZUF changes, the
// unchanged KENTN and KNRP are cleared and then set again; in the opposite order the clearing
// would remove the marks just set.
void Ruecklagenpositionen::markieren(int onr, int nr, const Konten& vorher, const Konten& jetzt)
{
    if (vorher == jetzt) {
        // A first save has nothing before it; an unchanged edit leaves the marks alone.
        if (vorher.kzuf || vorher.kentn || vorher.knrp)
            return;
    }
    // The condition RLPOS = :NR limits the clearing to this position's own marks, so an account
    // that meanwhile carries another position's number keeps it.
    for (const std::optional<int>& k : {vorher.kzuf, vorher.kentn, vorher.knrp})
        if (k)
            m_db.execute(QStringLiteral("update KONTEN set RLPOS = null where ONR = :ONR and KNR = :KNR and RLPOS = :NR"),
                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), *k}, {QStringLiteral("NR"), nr}});
    for (const std::optional<int>& k : {jetzt.kzuf, jetzt.kentn, jetzt.knrp})
        if (k)
            m_db.execute(QStringLiteral("update KONTEN set RLPOS = :NR where ONR = :ONR and KNR = :KNR"),
                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), *k}, {QStringLiteral("NR"), nr}});
}

// Derives class and slot from the number: 60130 gives KKLASSE 130 and PRIOR (60130 - 60100) / 10 +
// 1 = 4, and the range 60110 to 60170 gives slots 2 to 8. The name is cut to 15 characters. The
// update is tried first, and its row count decides whether an insert is needed, so a repeated call
// does not add a second record.
void Ruecklagenpositionen::vorauszahlungsartAnlegen(int onr, const QString& name, int kontoVZ)
{
    const SqlParams p{{QStringLiteral("ONR"), onr},
                      {QStringLiteral("KNR"), kontoVZ},
                      {QStringLiteral("BEZ"), name.trimmed().left(15)},
                      {QStringLiteral("KKLASSE"), kontoVZ - 60000},
                      {QStringLiteral("PRIOR"), (kontoVZ - 60100) / 10 + 1}};
    // A kind left behind under this number (a position removed outside the program) is taken over.
    if (m_db.execute(QStringLiteral("update VORAUSZ set BEZ = :BEZ, KKLASSE = :KKLASSE, SOLL = 1, MONAT = 1, PRIOR = :PRIOR "
                                    "where ONR = :ONR and KNR = :KNR"),
                     p)
        > 0)
        return;
    // Only the insert needs a new NR, so the number is drawn from the generator after the update
    // has found no row.
    SqlParams q = p;
    q.insert(QStringLiteral("NR"), m_db.genId(QStringLiteral("VORAUSZ_NR_GEN")));
    m_db.execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) "
                                "values (:NR, :ONR, :BEZ, :KKLASSE, 1, 1, :PRIOR, :KNR)"),
                 q);
}

// The chart accounts must go first, because their delete finds them through the RUECKBKT rows that
// the second statement removes. A stock account with postings on either side stays in KONTEN and
// loses only its RUECKBKT row.
void Ruecklagenpositionen::bestandskontenEntfernen(int onr, int nr)
{
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}};
    // The chart account of a stock account goes with it while nothing is posted on it.
    m_db.execute(QStringLiteral("delete from KONTEN k where k.ONR = :ONR and k.RLPOS = :NR and k.KKLASSE = 22 "
                                "and exists (select 1 from RUECKBKT r where r.ONR = k.ONR and r.RUECKPOS = :NR2 and r.KNR = k.KNR) "
                                "and not exists (select 1 from BUCHUNG b where (b.ONRSOLL = k.ONR and b.KSOLL = k.KNR) "
                                "or (b.ONRHABEN = k.ONR and b.KHABEN = k.KNR))"),
                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}, {QStringLiteral("NR2"), nr}});
    m_db.execute(QStringLiteral("delete from RUECKBKT where ONR = :ONR and RUECKPOS = :NR"), p);
}

// The order matters: bestandskontenEntfernen recognises the chart accounts by RLPOS = :NR, so the
// marks may be cleared only afterwards. The clearing then also covers stock accounts that stayed
// because of their postings. The VORAUSZ record is not touched here; loeschen removes it itself.
void Ruecklagenpositionen::verwerfen(int onr, int nr)
{
    bestandskontenEntfernen(onr, nr);
    m_db.execute(QStringLiteral("update KONTEN set RLPOS = null where ONR = :ONR and RLPOS = :NR"),
                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}});
    m_db.execute(QStringLiteral("delete from RUECKPOS where NR = :NR"), {{QStringLiteral("NR"), nr}});
}

// Looks for postings in two steps, first on the accounts named in the position and then on its
// stock accounts. Nothing is changed, and loeschen does not repeat these checks, so this has to be
// called before it.
QString Ruecklagenpositionen::loeschenPruefen(int onr, int nr, int anzahl)
{
    if (anzahl <= 1)
        return QStringLiteral("Die WEG-Verwaltung muß mindestens eine Rücklagenposition enthalten. Löschen nicht möglich.");
    Query q(m_db, QStringLiteral("select KZUF, KENTN, KNRP, KONTO_VZ from RUECKPOS where NR = :NR"));
    q.bind({{QStringLiteral("NR"), nr}});
    q.exec();
    // Without a stored record there are no accounts to test, and the empty text means that nothing
    // stands against deleting.
    if (!q.next())
        return {};
    const QVariant kzuf = q.value(0), kentn = q.value(1), knrp = q.value(2), vz = q.value(3);
    const QString loeschenNicht =
        QStringLiteral("\nLöschen nicht möglich. Löschen Sie zuerst die Buchungen auf den Konten der Rücklagenposition.");
    // Debit and credit side carry their own house number, so each side is tested with its own. An
    // account that is NULL matches no posting and leaves the other comparisons in the list intact.
    const int n = m_db.scalar(QStringLiteral("select count(*) from BUCHUNG where "
                                             "(ONRSOLL = :O1 and KSOLL in (:A1, :B1, :C1, :D1)) or "
                                             "(ONRHABEN = :O2 and KHABEN in (:A2, :B2, :C2, :D2))"),
                              {{QStringLiteral("O1"), onr}, {QStringLiteral("O2"), onr},
                               {QStringLiteral("A1"), kzuf}, {QStringLiteral("A2"), kzuf},
                               {QStringLiteral("B1"), kentn}, {QStringLiteral("B2"), kentn},
                               {QStringLiteral("C1"), knrp}, {QStringLiteral("C2"), knrp},
                               {QStringLiteral("D1"), vz}, {QStringLiteral("D2"), vz}})
                        .toInt();
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); };
    if (n > 0)
        return QStringLiteral("Für diese Rücklagenposition wurden bereits Buchungen eingegeben (Konten ") + text(kzuf)
            + QStringLiteral(", ") + text(kentn) + QStringLiteral(" oder ") + text(vz) + QStringLiteral(").") + loeschenNicht;
    // The stock accounts go with the position, so none of them may carry postings.
    Query b(m_db, QStringLiteral("select first 1 r.KNR from RUECKBKT r where r.ONR = :ONR and r.RUECKPOS = :NR and exists "
                                 "(select 1 from BUCHUNG b where (b.ONRSOLL = r.ONR and b.KSOLL = r.KNR) "
                                 "or (b.ONRHABEN = r.ONR and b.KHABEN = r.KNR)) order by r.KNR"));
    b.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), nr}});
    b.exec();
    // The query returns only the lowest posted stock account, which is enough to refuse and gives
    // the user a place to start.
    if (b.next())
        return QStringLiteral("Für diese Rücklagenposition wurden bereits Buchungen eingegeben (Bestandskonto ")
            + QString::number(b.value(0).toInt()) + QStringLiteral(").") + loeschenNicht;
    return {};
}

QString Ruecklagenpositionen::loeschenFrage(const QString& name)
{
    return QStringLiteral("Die Rücklagenposition \"") + name.trimmed() + QStringLiteral("\" wirklich löschen?");
}

// KONTO_VZ has to be read before verwerfen deletes the RUECKPOS record, since it is the only link
// used here to the VORAUSZ record.
void Ruecklagenpositionen::loeschen(int onr, int nr)
{
    Query q(m_db, QStringLiteral("select KONTO_VZ from RUECKPOS where NR = :NR"));
    q.bind({{QStringLiteral("NR"), nr}});
    q.exec();
    if (q.next())
        m_db.execute(QStringLiteral("delete from VORAUSZ where ONR = :ONR and KNR = :KNR"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), q.value(0)}});
    verwerfen(onr, nr);
}

// Without a liability account the balance is shown as 0 and no query is made. The currency is made
// part of the number format, not appended to the finished text.
QString Ruecklagenpositionen::kontostandText(int onr, std::optional<int> knrp, const QString& geldsymbol)
{
    double stand = 0.0;
    if (knrp)
        stand = m_db.scalar(QStringLiteral("select KBRUTTO from KONTEN where ONR = :ONR and KNR = :KNR"),
                            {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), *knrp}})
                    .toDouble();
    return formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, stand);
}

}
