#include "crm/ui/TAnrufForm.h"

#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/datamod/TMain_DM.h"
#include "crm/ui/TAnrufListeForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAnruf, "domv.crm.telefonie")

namespace domv {

namespace {

enum SeiteNr { SBewohner, SEigentuemer, SKontakt, SKeineNummer };

struct Feld {
    const char* beschriftung;
    const char* name; // column, "PLZORT" for the contact's PLZ and ORT
    bool fett = false;
};

const std::vector<Feld>& felder(int seite)
{
    static const std::vector<Feld> bewohner = {
        {"Anrede:", "BANREDE"}, {"Titel:", "BTITEL"},   {"Vorname:", "BVNAME"},  {"Name:", "BNAME", true},
        {"Zusatz:", "BZUSATZ"}, {"Straße:", "BSTR"},    {"PLZ Ort:", "BPLZORT"}, {"Tel (p):", "BTEL"},
        {"Tel (g):", "BTEL2"},  {"Mobil:", "BHANDY"},   {"Fax:", "BFAX"},        {"E-Mail:", "BEMAIL"}};
    static const std::vector<Feld> eigentuemer = {
        {"Anrede:", "EANREDE"}, {"Titel:", "ETITEL"},   {"Vorname:", "EVNAME"},  {"Name:", "ENAME", true},
        {"Zusatz:", "EZUSATZ"}, {"Straße:", "ESTR"},    {"PLZ Ort:", "EPLZORT"}, {"Tel (p):", "ETEL1"},
        {"Tel (g):", "ETEL2"},  {"Mobil:", "EHANDY"},   {"Fax:", "EFAX"},        {"E-Mail:", "EEMAIL"}};
    static const std::vector<Feld> kontakt = {
        {"Anrede:", "ANREDE"},  {"Vorname:", "VORNAME"}, {"Name:", "NAME", true}, {"Zusatz:", "ZUSATZ"},
        {"Straße:", "STRASSE"}, {"PLZ Ort:", "PLZORT"},  {"Tel (p):", "TEL1"},    {"Tel (g):", "TEL2"},
        {"Mobil:", "MOBIL"},    {"Fax:", "FAX"},         {"E-Mail:", "EMAIL"}};
    static const std::vector<Feld> keine;
    switch (seite) {
    case SBewohner: return bewohner;
    case SEigentuemer: return eigentuemer;
    case SKontakt: return kontakt;
    default: return keine;
    }
}

// The caller datasets of the main data module and their statements.
Dataset* anruferDaten(int seite)
{
    if (!Main_DM)
        return nullptr;
    switch (seite) {
    case SBewohner: return &Main_DM->TAPIBewIBDs;
    case SEigentuemer: return &Main_DM->TAPIEigIBDs;
    case SKontakt: return &Main_DM->TAPILiefIBDs;
    default: return nullptr;
    }
}

const QString& anruferSql(int seite)
{
    static const QString bewohner = QStringLiteral("select * from BEWOHNER where ID = :ID");
    static const QString eigentuemer = QStringLiteral("select * from EIGADR where EIGNR = :ID");
    static const QString kontakt = QStringLiteral("select * from LIEFERAN where KNR = :ID");
    return seite == SBewohner ? bewohner : seite == SEigentuemer ? eigentuemer : kontakt;
}

}

TAnrufForm::TAnrufForm(Database& db, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , m_db(db)
{
    setObjectName(QStringLiteral("TAnrufForm"));
    setWindowTitle(QStringLiteral("Einkommender Anruf"));
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    layout->addWidget(m_status);
    auto* nummerZeile = new QHBoxLayout;
    nummerZeile->addWidget(new QLabel(QStringLiteral("Nummer des Anrufers:"), this));
    m_nummer = new QLabel(this);
    m_nummer->setObjectName(QStringLiteral("LabelNummer"));
    QFont gross = m_nummer->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.8);
    m_nummer->setFont(gross);
    m_nummer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nummerZeile->addWidget(m_nummer, 1);
    layout->addLayout(nummerZeile);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PageControlAnrufer"));
    const char* titel[] = {"Bewohner", "Eigentümer", "Kontakt/Lieferant", "Keine Nummer"};
    for (int s = SBewohner; s <= SKeineNummer; ++s) {
        auto* seite = new QWidget(m_seiten);
        auto* raster = new QGridLayout(seite);
        int zeile = 0;
        for (const Feld& f : felder(s)) {
            raster->addWidget(new QLabel(QString::fromUtf8(f.beschriftung), seite), zeile, 0);
            auto* wert = new QLabel(seite);
            wert->setObjectName(QString::fromLatin1(f.name));
            wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
            wert->setMinimumWidth(260);
            if (f.fett) {
                QFont fett = wert->font();
                fett.setBold(true);
                wert->setFont(fett);
            }
            raster->addWidget(wert, zeile++, 1);
        }
        if (s == SKeineNummer)
            raster->addWidget(new QLabel(QStringLiteral("Kein Eintrag gefunden!"), seite), zeile++, 0, 1, 2);
        raster->setRowStretch(zeile, 1);
        raster->setColumnStretch(1, 1);
        m_seiten->addTab(seite, QString::fromUtf8(titel[s]));
    }
    layout->addWidget(m_seiten, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_annehmen = new QPushButton(QStringLiteral("Annehmen"), this);
    m_annehmen->setObjectName(QStringLiteral("btnAnnehmen"));
    knoepfe->addWidget(m_annehmen);
    layout->addLayout(knoepfe);
    connect(m_annehmen, &QPushButton::clicked, this, [this] { btnAnnehmenClick(); });
}

TAnrufForm::~TAnrufForm() = default;

QString TAnrufForm::feld(const QString& name) const
{
    const auto* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

void TAnrufForm::TapiCallback(const Anrufereignis& e)
{
    switch (e.art) {
    case Anrufereignis::Anrufzustand:
        switch (e.zustand) {
        case Anrufereignis::Frei:
            m_status->clear();
            break;
        case Anrufereignis::Anbieten:
            m_anruf = e.anruf;
            anzeigen(e.nummer, true);
            break;
        case Anrufereignis::Verbunden:
            // also a call picked up at the telephone
            m_zustand.verbunden();
            break;
        case Anrufereignis::Getrennt:
            if (!m_zustand.aktiv())
                break;
            if (m_angezeigt)
                schliessen();
            if (const auto v = m_zustand.getrennt(jetzt()); v && verpasst)
                verpasst(*v);
            break;
        default:
            break;
        }
        break;
    case Anrufereignis::Anrufernummer:
        if (m_zustand.aktiv())
            anzeigen(e.nummer, false);
        break;
    case Anrufereignis::Angerufener:
        // A diagnostic of the telephony library, not for the user.
        // Numbers and names of tenants and owners stay out of the log.
        qCDebug(lcAnruf) << "called-number message";
        break;
    default:
        break;
    }
}

void TAnrufForm::anzeigen(const QString& nummer, bool neuerAnruf)
{
    if (m_angezeigt)
        schliessen();
    TelefonieRegeln::Anrufer anrufer;
    try {
        anrufer = TelefonieRegeln::AnruferSuchen(m_db, nummer);
    } catch (const DbError& e) {
        // The call is still shown, as from an unknown caller.
        qCWarning(lcAnruf).noquote() << "caller not looked up:" << e.message();
    }
    if (neuerAnruf)
        m_zustand.angeboten(nummer, anrufer);
    else
        m_zustand.nummerBekannt(nummer, anrufer);
    m_nummer->setText(nummer);
    show();
    raise();
}

void TAnrufForm::schliessen()
{
    close();
}

void TAnrufForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        anruferZeigen();
}

void TAnrufForm::anruferZeigen()
{
    m_annehmen->setText(QStringLiteral("Annehmen"));
    m_angezeigt = true;
    for (int s = SBewohner; s <= SKeineNummer; ++s)
        m_seiten->setTabVisible(s, false);
    const TelefonieRegeln::Anrufer& a = m_zustand.anrufer();
    int seite = -1;
    switch (a.seite) {
    case TelefonieRegeln::Seite::Bewohner: seite = SBewohner; break;
    case TelefonieRegeln::Seite::Eigentuemer: seite = SEigentuemer; break;
    case TelefonieRegeln::Seite::Kontakt: seite = SKontakt; break;
    case TelefonieRegeln::Seite::KeineNummer: seite = SKeineNummer; break;
    case TelefonieRegeln::Seite::Keine: break;
    }
    if (seite >= 0) {
        m_seiten->setTabVisible(seite, true);
        m_seiten->setCurrentIndex(seite);
        if (seite != SKeineNummer)
            seiteFuellen(seite, anruferDaten(seite));
    }
    m_seiten->setVisible(seite >= 0);
    adjustSize();
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TAnrufForm::seiteFuellen(int seite, Dataset* ds)
{
    for (const Feld& f : felder(seite))
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(f.name)))
            l->clear();
    if (!ds)
        return;
    try {
        ds->close();
        ds->setSelectSql(anruferSql(seite));
        ds->setParam(QStringLiteral("ID"), m_zustand.anrufer().id);
        ds->open();
    } catch (const DbError& e) {
        qCWarning(lcAnruf).noquote() << "caller's address not read:" << e.message();
        return;
    }
    // An address deleted since its numbers were kept leaves the page empty.
    if (ds->isEmpty())
        return;
    for (const Feld& f : felder(seite)) {
        const QString name = QString::fromLatin1(f.name);
        auto* l = findChild<QLabel*>(name);
        if (!l)
            continue;
        if (name == u"PLZORT")
            l->setText((ds->value(0, QStringLiteral("PLZ")).toString().trimmed() + QLatin1Char(' ')
                        + ds->value(0, QStringLiteral("ORT")).toString().trimmed())
                           .trimmed());
        else
            l->setText(ds->value(0, name).toString());
    }
}

void TAnrufForm::closeEvent(QCloseEvent* e)
{
    m_angezeigt = false;
    for (int s = SBewohner; s <= SKontakt; ++s)
        if (Dataset* ds = anruferDaten(s))
            ds->close();
    QWidget::closeEvent(e);
}

void TAnrufForm::btnAnnehmenClick()
{
    m_zustand.verbunden();
    QString fehler;
    if (!telefonLeitung().annehmen(m_anruf, &fehler)) {
        // The receiver can still be lifted at the telephone; the note is kept anyway.
        qCWarning(lcAnruf).noquote() << "call not answered by the line:" << fehler;
        MsgDlg(fehler, MsgKind::Information);
    }
    TAnrufListeForm* liste = anrufListe ? anrufListe() : nullptr;
    if (!liste) {
        qCWarning(lcAnruf) << "no own calls window: the answered call gets no note";
        return;
    }
    // The links of the page that shows the caller (none without a page).
    const TelefonieRegeln::Anrufer& a = m_zustand.anrufer();
    liste->AnrufHinzufuegen(a.onr, a.bknr, a.eknr, a.kknr, 0, m_nummer->text(), a.notizName);
}

}
