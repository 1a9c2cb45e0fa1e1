#include "settlements/ui/TAbrAnteileKontDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Fensterteile.h"
#include "shell/CurrentHouse.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace A = Abrechnungsanteile;

namespace {
enum Anteilspalte { kAnObjekt, kAnKonto, kAnBezeichnung, kAnAnfang, kAnWert, kAnKnr, kAnEnr, kAnSpalten };
constexpr int kAnTabEig = 0, kAnTabBew = 1;
}

TAbrAnteileKontDlg::TAbrAnteileKontDlg(Database& db, int onr, bool zaehlerModus, int seite, const QDate& von, const QDate& bis,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_onr(onr)
    , m_zaehler(zaehlerModus)
    , m_seite(seite)
    , m_von(von)
    , m_bis(bis)
{
    buildUi();
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TAbrAnteileKontDlg"), this);
    oeffnen();
}

TAbrAnteileKontDlg::~TAbrAnteileKontDlg()
{
    schliessen();
}

void TAbrAnteileKontDlg::Befehl(QWidget* parent, bool zaehlerModus, int seite)
{
    if (!Main_DM || !Vars)
        return;
    if (Vars->AktONR <= 0) {
        MsgDlg(kKeinHaus, MsgKind::Information);
        return;
    }
    Database& db = Main_DM->mainDatabase;
    const TVarsRoutines::Zeitraum z = TVarsRoutines::HausAbrechnungszeitraum(Vars->AktONR, db);
    TAbrAnteileKontDlg dlg(db, Vars->AktONR, zaehlerModus, seite, z.von, z.bis, parent);
    dlg.exec();
}

void TAbrAnteileKontDlg::buildUi()
{
    setObjectName(QStringLiteral("AbrAnteileKontDlg"));
    setWindowTitle(QStringLiteral("Übersicht der Abrechnungsanteile"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_fertig = new QPushButton(QStringLiteral("&Fertig"), this);
    m_fertig->setObjectName(QStringLiteral("dxBarButtonFertig"));
    m_hilfe = new QPushButton(QStringLiteral(" &Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("dxBarButtonHilfe"));
    m_hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    bar->addWidget(m_fertig);
    bar->addWidget(m_hilfe);
    bar->addStretch();
    v->addLayout(bar);
    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("cxLabelObjekt"));
    v->addWidget(m_haus);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControl1"));
    const char* combos[2] = {"cxComboBoxBew", "cxComboBoxEig"};
    const char* grids[2] = {"cxGridBew", "cxGridEig"};
    for (int s = 0; s < 2; ++s) {
        auto* seite = new QWidget(m_tabs);
        auto* l = new QVBoxLayout(seite);
        m_combo[size_t(s)] = new QComboBox(seite);
        m_combo[size_t(s)]->setObjectName(QLatin1String(combos[s]));
        m_grid[size_t(s)] = new QTableWidget(0, kAnSpalten, seite);
        QTableWidget* g = m_grid[size_t(s)];
        g->setObjectName(QLatin1String(grids[s]));
        g->setHorizontalHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Konto"), QStringLiteral("Bezeichnung"),
                                      QStringLiteral("Anfangsstand"), QStringLiteral("Anteil"), QStringLiteral("KNR"), QStringLiteral("ENR")});
        g->setColumnHidden(kAnKnr, true);
        g->setColumnHidden(kAnEnr, true);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(kAnBezeichnung, QHeaderView::Stretch);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        Fensterteile::enterNaechsteZeile(g);
        m_fuss[size_t(s)] = new QLabel(seite);
        m_fuss[size_t(s)]->setObjectName(s == 0 ? QStringLiteral("FussBew") : QStringLiteral("FussEig"));
        m_fuss[size_t(s)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(m_combo[size_t(s)]);
        l->addWidget(g, 1);
        l->addWidget(m_fuss[size_t(s)]);
        connect(m_combo[size_t(s)], &QComboBox::currentIndexChanged, this, [this] { GridFuellen(); });
        connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
            if (m_fuellen || (it->column() != kAnWert && it->column() != kAnAnfang))
                return;
            const std::optional<double> w = Anteile::zahlLesen(it->text().remove(u'.'));
            if (!w) {
                MsgDlg(Anteile::keineZahl(it->text()), MsgKind::Error);
                const A::Zeile& z = m_zeilen.value(it->row());
                m_fuellen = true;
                it->setText(formatFloat(QStringLiteral("#,##0.0000"), it->column() == kAnAnfang ? z.anfang : z.wert));
                m_fuellen = false;
                return;
            }
            WertSpeichern(it->row(), it->column() == kAnAnfang, *w);
        });
    }
    m_tabs->addTab(m_combo[1]->parentWidget(), QStringLiteral("Eigentümer"));
    m_tabs->addTab(m_combo[0]->parentWidget(), QStringLiteral("Bewohner"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { GridFuellen(); });
    v->addWidget(m_tabs, 1);
    m_status = new QLabel(QStringLiteral("Abrechnungen"), this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));
    v->addWidget(m_status);
    connect(m_fertig, &QPushButton::clicked, this, [this] {
        m_db.commitRetaining();
        accept();
    });
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(m_zaehler ? 491 : 490); });
    setMinimumSize(990, 720);
}

void TAbrAnteileKontDlg::oeffnen()
{
    m_fuellen = true;
    m_objektArt = TVars::GetObjektArt(m_onr, m_db);
    m_anfangUndEnde = Zaehlerstaende::anfangUndEnde(m_onr);
    Anteile::Schluesseltabelle tabelle{};
    if (Vars) {
        Vars->LoadUmlageschluessel(m_onr, false, m_db);
        Vars->LoadHeizKeys(m_onr, m_db);
        tabelle = Vars->Schluessel;
    }
    QStringList namen, einheiten;
    A::zaehlerNamen(m_db, m_onr, namen, einheiten);
    const A::Auswahl a = A::comboEintraege(tabelle, m_zaehler, namen, einheiten);
    m_combo[0]->addItems(a.bewohner);
    m_combo[1]->addItems(a.eigentuemer);
    for (QTableWidget* g : m_grid) {
        if (m_zaehler) {
            g->setColumnHidden(kAnAnfang, !m_anfangUndEnde);
            g->horizontalHeaderItem(kAnWert)->setText(m_anfangUndEnde ? QStringLiteral("Endstand") : QStringLiteral("Verbrauch"));
        } else {
            g->setColumnHidden(kAnAnfang, true);
        }
    }
    const bool eig = m_objektArt != 0 && !(m_zaehler && m_objektArt == 2);
    const bool bew = m_objektArt != 1;
    m_tabs->setTabEnabled(kAnTabEig, eig);
    m_tabs->setTabVisible(kAnTabEig, eig);
    m_tabs->setTabEnabled(kAnTabBew, bew);
    m_tabs->setTabVisible(kAnTabBew, bew);
    m_haus->setText(TVars::ObjektText(m_onr, false, m_db));
    KontenlistenLaden();
    m_tabs->setCurrentIndex(m_objektArt != 0 && (m_seite == 2 || m_seite == 3) && eig ? kAnTabEig : kAnTabBew);
    m_fuellen = false;
    GridFuellen();
}

void TAbrAnteileKontDlg::KontenlistenLaden()
{
    m_konten[1] = A::konten(m_db, m_onr, false, m_zaehler, m_seite, m_von, m_bis);
    m_konten[0] = A::konten(m_db, m_onr, true, m_zaehler, m_seite, m_von, m_bis);
    if (m_konten[1].isEmpty() && m_objektArt != 0)
        TaskMsgDlg(QStringLiteral("Keine Eigentümer im Abrechnungszeitraum."),
                   QStringLiteral("Es sind keine Eigentümer im Abrechnugszeitraum vorhanden. Überprüfen Sie die Stammdaten der Wohnung "
                                  "(Einzug: Beginn und Ende)."),
                   TaskOK, MsgKind::Information);
    if (m_konten[0].isEmpty() && m_objektArt != 1)
        TaskMsgDlg(QStringLiteral("Keine Bewohner im Abrechnungszeitraum."),
                   QStringLiteral("Es sind keine Bewohner im Abrechnugszeitraum vorhanden. Überprüfen Sie die Stammdaten der Wohnung "
                                  "(Einzug: Beginn und Ende)."),
                   TaskOK, MsgKind::Information);
}

bool TAbrAnteileKontDlg::bewohnerSeite() const
{
    return m_tabs->currentIndex() == kAnTabBew;
}

void TAbrAnteileKontDlg::GridFuellen()
{
    if (m_fuellen)
        return;
    const int s = bewohnerSeite() ? 0 : 1;
    QTableWidget* g = m_grid[size_t(s)];
    m_fuellen = true;
    g->setRowCount(0);
    m_zeilen.clear();
    m_summe = m_anfSumme = 0;
    m_k = A::nummer(m_combo[size_t(s)]->currentText());
    const Anteile::Schluesseltabelle tabelle = Vars ? Vars->Schluessel : Anteile::Schluesseltabelle{};
    if (m_k > 0 && !m_konten[s].isEmpty())
        m_zeilen = A::zeilen(m_db, m_onr, m_konten[s], m_k, m_zaehler, tabelle);
    const bool fest = !m_zaehler && m_k > 0 && m_k <= 99 && tabelle[size_t(m_k)].Art == 3;
    const QString maske = fest ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.0000");
    g->horizontalHeaderItem(kAnWert)->setText(m_zaehler ? (m_anfangUndEnde ? QStringLiteral("Endstand") : QStringLiteral("Verbrauch"))
                                                     : QStringLiteral("Anteil"));
    g->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const A::Zeile& z = m_zeilen[r];
        auto fest_ = [](const QString& t) {
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            return it;
        };
        g->setItem(r, kAnObjekt, fest_(QString::number(z.onr)));
        g->setItem(r, kAnKonto, fest_(z.knrstr));
        g->setItem(r, kAnBezeichnung, fest_(z.bezeichnung));
        auto* anf = new QTableWidgetItem(formatFloat(QStringLiteral("#,##0.0000"), z.anfang));
        anf->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, kAnAnfang, anf);
        auto* w = new QTableWidgetItem(formatFloat(maske, z.wert));
        w->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, kAnWert, w);
        g->setItem(r, kAnKnr, fest_(QString::number(z.knr)));
        g->setItem(r, kAnEnr, fest_(QString::number(z.enr)));
        m_summe += z.wert;
        if (m_zaehler)
            m_anfSumme += z.anfang;
    }
    m_status->setText(QString::number(m_zeilen.size()) + QStringLiteral(" Datensätze"));
    m_fuellen = false;
    fussAnzeigen();
}

void TAbrAnteileKontDlg::fussAnzeigen()
{
    const int s = bewohnerSeite() ? 0 : 1;
    const Anteile::Schluesseltabelle& tabelle = Vars ? Vars->Schluessel : Anteile::Schluesseltabelle{};
    const bool fest = !m_zaehler && m_k > 0 && m_k <= 99 && tabelle[size_t(m_k)].Art == 3;
    const double wert = m_zaehler && m_anfangUndEnde ? m_summe - m_anfSumme : m_summe;
    m_fuss[size_t(s)]->setText(formatFloat(fest ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.0000"), wert));
}

void TAbrAnteileKontDlg::WertSpeichern(int zeile, bool anfang, double wert)
{
    if (m_fuellen || zeile < 0 || zeile >= m_zeilen.size())
        return;
    A::Zeile& z = m_zeilen[zeile];
    const double alt = anfang ? z.anfang : z.wert;
    {
        UnitOfWork uow(m_db);
        A::wertSpeichern(m_db, z.onr, z.knr, m_k, !m_zaehler ? A::Spalte::Anteil : anfang ? A::Spalte::Anfangsstand : A::Spalte::Endstand,
                         wert);
        uow.commit();
    }
    (anfang ? z.anfang : z.wert) = wert;
    (anfang ? m_anfSumme : m_summe) += wert - alt;
    fussAnzeigen();
}

void TAbrAnteileKontDlg::done(int r)
{
    TVars::SaveFormPos(QStringLiteral("TAbrAnteileKontDlg"), this);
    schliessen();
    QDialog::done(r);
}

void TAbrAnteileKontDlg::schliessen()
{
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    if (!Main_DM || &Main_DM->mainDatabase != &m_db)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        ~Ende() { QApplication::restoreOverrideCursor(); }
    } ende;
    Main_DM->RepairKeys();
    m_db.commitRetaining();
}

}
