#include "accounting/ui/TUstErhDlg.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 422;
const QDate kUmstellung(2007, 1, 1);
}

TUstErhDlg::TUstErhDlg(UstUmstellung& u, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_u(u)
{
    setObjectName(QStringLiteral("UstErhDlg"));
    setWindowTitle(QStringLiteral("VZ und Hausgelder erhöhen"));
    setMinimumSize(640, 480);
    setMaximumSize(2048, 2048);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* erhoehen = addBarButton(bar, this, QStringLiteral("ErhoehenBtn"), QStringLiteral("&Erhöhen/Anpassen"));
    auto* rundschreiben = addBarButton(bar, this, QStringLiteral("RundschreibenBtn"), QStringLiteral("&Rundschreiben"));
    auto* zurueck = addBarButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    main->addWidget(new QLabel(QStringLiteral("Art der Erhöhung: Neuer Betrag = Alter Nettobetrag + 19 Prozent"), this));
    auto* runden = new QHBoxLayout;
    runden->addWidget(new QLabel(QStringLiteral("Runden auf:"), this));
    m_runden = new QComboBox(this);
    m_runden->setObjectName(QStringLiteral("RundenCBox"));
    m_runden->addItems(UstUmstellung::kRundungen);
    const int r = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("MEH"), QStringLiteral("Runden"), 2);
    m_runden->setCurrentIndex(r >= 0 && r < m_runden->count() ? r : 2);
    runden->addWidget(m_runden);
    runden->addStretch(1);
    main->addLayout(runden);

    auto* markieren = new QHBoxLayout;
    auto* alle = new QPushButton(QStringLiteral("&A"), this);
    alle->setObjectName(QStringLiteral("AlleBtn"));
    alle->setToolTip(QStringLiteral("Alle Wohnungen markieren"));
    auto* keine = new QPushButton(QStringLiteral("&K"), this);
    keine->setObjectName(QStringLiteral("KeineBtn"));
    keine->setToolTip(QStringLiteral("Keine Wohnung markieren"));
    m_anzahl = new QLabel(QStringLiteral("0"), this);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    for (QWidget* w : {static_cast<QWidget*>(alle), static_cast<QWidget*>(keine), static_cast<QWidget*>(m_anzahl)})
        markieren->addWidget(w);
    markieren->addWidget(new QLabel(QStringLiteral("ausgewählt."), this));
    markieren->addStretch(1);
    main->addLayout(markieren);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("ErhGrid"));
    m_grid->setToolTip(QStringLiteral("Klicken Sie in die erste Spalte, um einzelne Wohnungen zu markieren"));
    m_grid->setColumnCount(8);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Haus"), QStringLiteral("Wohnung"), QStringLiteral("Bezeichnung"),
                                       QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Betrag"), QStringLiteral("Ab")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(m_grid, 1);

    connect(alle, &QPushButton::clicked, this, [this] { alleMarkieren(true); });
    connect(keine, &QPushButton::clicked, this, [this] { alleMarkieren(false); });
    connect(m_grid, &QTableWidget::itemChanged, this, &TUstErhDlg::markierungGeaendert);
    connect(erhoehen, &QPushButton::clicked, this, &TUstErhDlg::erhoehenClick);
    // The circular letter to the tenants through the recipients dialog, for the current house and unit.
    connect(rundschreiben, &QPushButton::clicked, this, [] {
        QVariantMap f{{QStringLiteral("ONR"), Vars ? Vars->AktONR : -1},
                      {QStringLiteral("ENR"), Vars ? Vars->AktENR : -1},
                      {QStringLiteral("EmpfaengerArt"), 1},
                      {QStringLiteral("EinzelEmpfaenger"), false}};
        WindowRegistry::instance().open(QStringLiteral("TextverarbeitungStarten"), f, QStringLiteral("Rundschreiben"));
    });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    TVars::ApplyVistaLook(this);
}

void TUstErhDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ListeLaden();
}

void TUstErhDlg::ListeLaden()
{
    try {
        if (m_ersteAnzeige)
            m_u.schritt3Vorbereiten();
        m_ersteAnzeige = false;
        m_kandidaten = m_u.kandidaten();
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return;
    }
    m_laden = true;
    m_grid->setRowCount(int(m_kandidaten.size()));
    for (int r = 0; r < m_kandidaten.size(); ++r) {
        const UstUmstellung::Kandidat& k = m_kandidaten[r];
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        mark->setCheckState(Qt::Unchecked);
        m_grid->setItem(r, 0, mark);
        const QStringList texte{QString::number(k.haus), QString::number(k.wohnung), k.bezeichnung, k.name, k.vorname,
                                formatFloat(QStringLiteral(",0.00"), k.betrag), k.ab.isValid() ? k.ab.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
        for (int c = 0; c < texte.size(); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            if (c == 5 || c < 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c + 1, item);
        }
    }
    m_laden = false;
    m_grid->resizeColumnsToContents();
    m_anzahl->setText(QString::number(markiert()));
}

int TUstErhDlg::markiert() const
{
    int n = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->checkState() == Qt::Checked)
            ++n;
    return n;
}

void TUstErhDlg::alleMarkieren(bool an)
{
    m_laden = true;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->item(r, 0)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    m_laden = false;
    m_anzahl->setText(QString::number(markiert()));
}

void TUstErhDlg::markierungGeaendert(QTableWidgetItem* item)
{
    if (m_laden || item->column() != 0)
        return;
    const int r = item->row();
    if (item->checkState() == Qt::Checked && r < m_kandidaten.size() && m_kandidaten[r].ab.isValid()
        && m_kandidaten[r].ab >= kUmstellung
        && MsgDlg(UstUmstellung::kMsgSchonErhoeht, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        m_laden = true;
        item->setCheckState(Qt::Unchecked);
        m_laden = false;
    }
    m_anzahl->setText(QString::number(markiert()));
}

void TUstErhDlg::erhoehenClick()
{
    QList<UstUmstellung::Kandidat> auswahl;
    for (int r = 0; r < m_grid->rowCount() && r < m_kandidaten.size(); ++r)
        if (m_grid->item(r, 0)->checkState() == Qt::Checked)
            auswahl << m_kandidaten[r];
    if (auswahl.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte markieren Sie zuerst in der ersten Spalte die Bewohner/Eigentümer, deren Beträge erhöht werden sollen."),
               MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Sollen die Beträge der %1 markierten Bewohner/Eigentümer jetzt auf den Nettobetrag zuzüglich 19 Prozent "
                              "erhöht werden?")
                   .arg(auswahl.size()),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    try {
        m_u.erhoehen(auswahl, m_runden->currentIndex());
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return;
    }
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("MEH"), QStringLiteral("Runden"), m_runden->currentIndex());
    ListeLaden();
    MsgDlg(QStringLiteral("Die Beträge wurden erhöht."), MsgKind::Information);
}

}
