#include "accounting/ui/TBuchhaltungForm.h"
#include "core/AppStyles.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/DbError.h"
#include "core/ui/EntryCombo.h"
#include "core/ui/GridSetupMenu.h"
#include "core/ui/MassAuswahl.h"
#include "core/ui/PageRegistry.h"
#include "core/BookingView.h"
#include "core/ui/BuchungslistenKopf.h"
#include "core/ui/BuchungslistenMenue.h"
#include "core/ui/Buchungsraster.h"
#include "core/ui/ThemeIcon.h"
#include "core/DisplayFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBuchhaltung, "domv.buchhaltung")

namespace domv {

namespace {
const QString kSektion = QStringLiteral("MainBuchansicht");

QToolButton* knopf(QWidget* parent, const QString& name, const QString& icon, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(themeIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
}

TBuchhaltungForm::TBuchhaltungForm(Database& db, QWidget* owner, QWidget* host, bool embedded)
    : QWidget(embedded ? host : owner, embedded ? Qt::Widget : Qt::Window)
    , m_db(db)
    , m_ds(db, QStringLiteral("AktBuchIBQuery"))
{
    setObjectName(QStringLiteral("TBuchhaltungForm"));
    setWindowTitle(QStringLiteral("Buchhaltung"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* kopf = new BuchungslistenKopf(BuchungslistenKopf::Ort::Buchhaltungsseite, this);
    m_ansicht = kopf->anzeige();
    m_zeitraum = kopf->zeitraum();
    m_einHaus = kopf->einHaus();
    m_alle = kopf->alleHaeuser();
    m_aktualisiere = kopf->ladeHinweis();
    kopf->einfuegen(new QLabel(QStringLiteral("Haus:")));
    m_haus = new MassAuswahl;
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(260);
    // The least width is set: without a least length Qt would measure every
    // house's text once more for a minimum that this width replaces.
    m_haus->setMinimumContentsLength(1);
    kopf->einfuegen(m_haus);
    m_hausSuche = knopf(kopf, QStringLiteral("HausSuchBtn"), QStringLiteral("edit-find"), QStringLiteral("Erweiterte Haus-Auswahl"));
    kopf->einfuegen(m_hausSuche);
    m_gridSetup = knopf(kopf, QStringLiteral("GridSetupImage"), QStringLiteral("preferences-system"),
                        QStringLiteral("Listeneinstellungen (auch rechte Maustaste auf Liste)"));
    kopf->anhaengen(m_gridSetup);
    v->addWidget(kopf);

    m_fehler = new QLabel(this);
    m_fehler->setObjectName(QStringLiteral("FehlerLabel"));
    m_fehler->setWordWrap(true);
    // Colours through the palette: a style sheet gives the label a style of its
    // own, polished anew each time the page is built.
    {
        QPalette p = m_fehler->palette();
        p.setColor(QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
        m_fehler->setPalette(p);
    }
    m_fehler->setMargin(4);
    m_fehler->hide();
    v->addWidget(m_fehler);

    m_grid = Buchungsraster::anlegen(this);
    m_grid->setModel(&m_ds);
    v->addWidget(m_grid, 1);
    m_leer = new QLabel(QStringLiteral("< Keine Buchungen im eingestellten Zeitraum zur Anzeige >"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("LeerLabel"));
    m_leer->setAlignment(Qt::AlignCenter);
    {
        QPalette p = m_leer->palette();
        p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        m_leer->setPalette(p);
    }
    m_leer->setGeometry(0, 30, 800, 30);
    m_menue = new BuchungslistenMenue(
        m_grid, [this] { return &m_ds; },
        [this] {
            CommandRegistry::instance().run(QStringLiteral("BEinAusClick"), QStringLiteral("Neue Buchung"));
            RefreshBookings();
        },
        [this] { RefreshBookings(); });

    connect(m_ansicht, &QComboBox::currentIndexChanged, this, [this] { ansichtGeaendert(); });
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, [this] { ansichtGeaendert(); });
    connect(m_einHaus, &QToolButton::clicked, this, [this] { hausKnopf(true); });
    connect(m_alle, &QToolButton::clicked, this, [this] { hausKnopf(false); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] { HausCBoxChange(); });
    connect(m_hausSuche, &QToolButton::clicked, this, [this] { HausSuchen(); });
    connect(m_gridSetup, &QToolButton::clicked, this, [this] {
        AktGrid = m_grid;
        gridSetupMenu()->popup(m_gridSetup->mapToGlobal(QPoint(0, m_gridSetup->height())));
    });
    connect(&m_ds, &QAbstractItemModel::rowsInserted, this, [this] { m_leer->hide(); });

    TVars::ApplyVistaLook(this);
    TVars::LoadGridOptions(m_grid);
    if (embedded) {
        embedInto(this, host);
    } else if (owner) {
        resize(900, 500);
        move(owner->geometry().center() - rect().center());
    }
}

TBuchhaltungForm::~TBuchhaltungForm()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kSektion, QStringLiteral("LetztTage"), m_zeitraum->currentIndex());
    ini.writeInteger(kSektion, QStringLiteral("EinfBuch"), m_ansicht->currentIndex());
    ini.writeBool(kSektion, QStringLiteral("EinHaus"), m_einHaus->isChecked());
    if (Vars) {
        Vars->BuchAnsicht = m_ansicht->currentIndex();
        Vars->BuchAnsichtEinHaus = m_einHaus->isChecked();
    }
    if (AktGrid == m_grid)
        AktGrid = nullptr;
    m_ds.close();
    TVars::SaveGridOptions(m_grid);
}

void TBuchhaltungForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    AktGrid = m_grid;
    m_geladen = false;
    const IniFile ini(TVars::DomvIniFileName());
    m_zeitraum->setCurrentIndex(std::clamp(ini.readInteger(kSektion, QStringLiteral("LetztTage"), 0), 0, m_zeitraum->count() - 1));
    m_ansicht->setCurrentIndex(std::clamp(ini.readInteger(kSektion, QStringLiteral("EinfBuch"), 0), 0, m_ansicht->count() - 1));
    const bool einHaus = ini.readBool(kSektion, QStringLiteral("EinHaus"), true);
    m_einHaus->setChecked(einHaus);
    m_alle->setChecked(!einHaus);
    if (Vars) {
        Vars->BuchAnsicht = m_ansicht->currentIndex();
        Vars->BuchungsArtIndex = m_ansicht->currentIndex() == 0 ? 0 : 1;
        Vars->BuchAnsichtEinHaus = einHaus;
    }
    if (m_haus->count() == 0 && Vars)
        hausListeFuellen(Vars->AktONR);
    m_geladen = true;
    if (!m_ds.isOpen())
        RefreshBookings();
}

void TBuchhaltungForm::hausListeFuellen(int onr)
{
    const bool geladen = m_geladen;
    m_geladen = false;
    EntryList haeuser;
    int haus = onr;
    const int index = DM_2 ? DM_2->FillHausList(haeuser, haus, -1) : -1;
    FillEntryCombo(*m_haus, haeuser, index);
    m_geladen = geladen;
}

void TBuchhaltungForm::HouseChanged(int onr)
{
    hausListeFuellen(onr);
    if (m_geladen && !m_hausWahl && Vars && Vars->BuchAnsichtEinHaus)
        RefreshBookings();
}

void TBuchhaltungForm::RefreshBookings()
{
    if (!Vars)
        return;
    int merkBnr = -1;
    if (m_ds.isOpen()) {
        if (!m_ds.isEmpty())
            merkBnr = m_ds.value(QStringLiteral("BNR")).toInt();
        m_ds.close();
    }
    BookingViewChoice c;
    c.einHaus = Vars->BuchAnsichtEinHaus;
    c.aktONR = Vars->AktONR;
    c.anzeige = m_ansicht->currentIndex();
    c.zeitraum = m_zeitraum->currentIndex();
    // The last-20 list of all houses is section "0".
    const BookingViewParams p = bookingViewParams(c, TVars::BuchLetzt20IniFileName(), QDate::currentDate());
    applyBookingViewParams(m_ds, p);
    m_fehler->hide();
    m_aktualisiere->show();
    const bool cursor = !QApplication::overrideCursor();
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_ds.open();
        if (merkBnr != -1)
            m_ds.locate(QStringLiteral("BNR"), merkBnr);
    } catch (const DbError& e) {
        // The list stays closed until the next reload, and says why.
        qCWarning(lcBuchhaltung).noquote() << "booking list not loaded:" << e.message();
        m_fehler->setText(QStringLiteral("Die Buchungsliste konnte nicht geladen werden: ") + e.message());
        m_fehler->show();
    } catch (const std::exception& e) {
        qCWarning(lcBuchhaltung).noquote() << "booking list not loaded:" << e.what();
        m_fehler->setText(QStringLiteral("Die Buchungsliste konnte nicht geladen werden: ") + QString::fromLocal8Bit(e.what()));
        m_fehler->show();
    }
    m_aktualisiere->hide();
    if (cursor)
        QApplication::restoreOverrideCursor();
    spaltenEinrichten();
    m_leer->setVisible(!m_ds.isOpen() || m_ds.isEmpty());
    if (m_ds.isOpen() && !m_ds.isEmpty())
        m_grid->selectRow(std::max(0, m_ds.currentRow()));
}

void TBuchhaltungForm::spaltenEinrichten()
{
    const int anzeige = std::max(0, m_ansicht->currentIndex());
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"ONR", "Haus"}, {"DATUM", "Datum"}, {"WDATUM", "W-Datum"}, {"BELEGNR", "Bel-Nr."}, {"BEMERKUNG", "Bem."},
        {"TEXT", "Text"}, {"MWST", "Ust."}, {"BETRAG", "Betrag"}};
    for (const auto& [f, cap] : kCaptions)
        m_ds.setCaption(QString::fromLatin1(f), QString::fromUtf8(cap));
    gemeinsameSpaltenSetzen(m_ds, anzeige, Vars->Geldsymbol);
    m_ds.setDisplayFormat(QStringLiteral("WDATUM"), QStringLiteral("dd.mm.yyyy"));
    m_ds.setTextHandler(QStringLiteral("MWST"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() || v.toDouble() == 0.0 ? QString() : formatFloat(QStringLiteral("#.##"), v.toDouble()) + u'%';
    });
    Buchungsraster::spaltenZeigen(m_grid, m_ds,
                                  {{QStringLiteral("ONR"), 50}, {QStringLiteral("DATUM"), 84}, {QStringLiteral("WDATUM"), 84},
                                   {QStringLiteral("KSOLLSTR"), 190}, {QStringLiteral("KHABENSTR"), 190}, {QStringLiteral("BELEGNR"), 70},
                                   {QStringLiteral("BEMERKUNG"), 50}, {QStringLiteral("TEXT"), 260}, {QStringLiteral("MWST"), 60},
                                   {QStringLiteral("BETRAG"), 110}});
}

void TBuchhaltungForm::ansichtGeaendert()
{
    if (!m_geladen || !Vars)
        return;
    Vars->BuchAnsicht = m_ansicht->currentIndex();
    Vars->BuchungsArtIndex = m_ansicht->currentIndex() == 0 ? 0 : 1;
    RefreshBookings();
}

void TBuchhaltungForm::hausKnopf(bool einHaus)
{
    if (!m_geladen || !Vars)
        return;
    Vars->BuchAnsichtEinHaus = einHaus;
    RefreshBookings();
}

void TBuchhaltungForm::HausCBoxChange()
{
    if (!m_geladen || !Vars || m_haus->currentIndex() < 0 || m_haus->count() == 0)
        return;
    const int onr = TVars::HausNrAusText(m_haus->currentText());
    if (onr < 0 || onr == Vars->AktONR)
        return;
    Vars->AktONR = onr;
    Vars->LoadVZArten(onr, m_db);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_hausWahl = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{m_hausWahl};
    // The main window loads the house and places its house list on it.
    if (hauptfensterDienste().aktObjektSetzen)
        hauptfensterDienste().aktObjektSetzen();
    else if (U2_DM && U2_DM->ObjekteIBQuery.isOpen() && !U2_DM->ObjekteIBQuery.isEmpty())
        U2_DM->ObjekteIBQuery.locate(QStringLiteral("ONR"), onr);
    m_hausWahl = false;
    if (Vars->BuchAnsichtEinHaus)
        RefreshBookings();
}

void TBuchhaltungForm::HausSuchen()
{
    const bool alt = m_geladen;
    m_geladen = false;
    const bool gewaehlt = TVars::HausComboSelect(m_haus);
    m_geladen = alt;
    if (gewaehlt)
        HausCBoxChange();
}

void TBuchhaltungForm::buchungAendern()
{
    m_menue->runEntry(1);
}

}
