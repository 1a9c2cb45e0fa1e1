#include "crm/ui/TcrmFrameVorgaenge.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmSeitenEinstellungen.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListe.h"
#include "crm/ui/CrmListenMenu.h"
#include "crm/ui/CrmListenSpalten.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

namespace {

constexpr int kKartenZeilen = 10;
constexpr int kRolleZeilenFarben = TcrmFrameVorgaenge::kRolleZeilenFarben;
constexpr int kRolleZeilenFett = TcrmFrameVorgaenge::kRolleZeilenFett;

// A case's card line by line, each in its own colour and weight.
class KartenZeichnen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear(); // the option's text has its line breaks replaced
        const QString text = index.data(Qt::DisplayRole).toString();
        const QWidget* w = o.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QVariantList farben = index.data(kRolleZeilenFarben).toList();
        const QVariantList fett = index.data(kRolleZeilenFett).toList();
        const QStringList zeilen = text.split(u'\n');
        const bool gewaehlt = o.state & QStyle::State_Selected;
        p->save();
        const QRect innen = o.rect.adjusted(4, 4, -4, -4);
        const QFontMetrics fm(o.font);
        int y = innen.top();
        for (int n = 0; n < zeilen.size(); ++n) {
            QFont f = o.font;
            f.setBold(fett.value(n).toBool());
            p->setFont(f);
            const QColor farbe = farben.value(n).value<QColor>();
            p->setPen(gewaehlt || !farbe.isValid() ? o.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text) : farbe);
            p->drawText(QRect(innen.left(), y, innen.width(), fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(f).elidedText(zeilen[n], Qt::ElideRight, innen.width()));
            y += fm.lineSpacing();
        }
        p->restore();
    }
};

CrmFilterSeite::Aufbau aufbau()
{
    CrmFilterSeite::Aufbau a;
    a.firmenTitel = QStringLiteral("Beteiligte Firmen:");
    a.laufendText = QStringLiteral("Auswahl: ");
    a.laufendHinweis = QStringLiteral("Offene und/oder erledigte Vorgänge anzeigen");
    return a;
}

}

TcrmFrameVorgaenge::TcrmFrameVorgaenge(TcrmFormMain& crm, Database& db, QWidget* parent)
    : CrmFilterSeite(crm, db, CrmVars::Vorgang, aufbau(), parent)
{
    setObjectName(QStringLiteral("crmFrameVorgaenge"));
    QToolBar* w = werkzeug();
    w->setObjectName(QStringLiteral("dxBarVorgaenge"));
    zeilenBefehleBauen(QStringLiteral(" Vorgang:"), QStringLiteral("Löschen (Alt+L) oder"), QStringLiteral("Neu (Alt-N)"), [this] { bearbeiten(); },
                       [this] { loeschen(); }, [this] { neu(); });

    m_ansichten = new QTabWidget(this);
    m_ansichten->setObjectName(QStringLiteral("cxGridDetail"));
    m_karten = new QListWidget(m_ansichten);
    m_karten->setObjectName(QStringLiteral("cxGridDetailDBCardView1"));
    m_karten->setViewMode(QListView::ListMode);
    m_karten->setFlow(QListView::LeftToRight);
    m_karten->setWrapping(true);
    m_karten->setResizeMode(QListView::Adjust);
    m_karten->setSpacing(6);
    m_karten->setUniformItemSizes(true);
    m_karten->setWordWrap(true);
    m_karten->setItemDelegate(new KartenZeichnen(m_karten));
    m_ansichten->addTab(m_karten, QStringLiteral("Übersicht"));

    // A case has no reminder of its own.
    CrmListenSymbole::Felder spalten;
    spalten.datum = QStringLiteral("ENDDATUM");
    spalten.erinnerung = false;
    listeBauen(liste(), CrmListenSymbole::listenSpalten(spalten), spalten.datum, QStringLiteral("cxGridDetailDBTableViewDetail"), false, m_ansichten);
    m_baum->setRootIsDecorated(false);
    m_ansichten->addTab(m_baum, QStringLiteral("Liste"));
    listenPlatz()->addWidget(m_ansichten, 1);

    connect(m_baum->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { zeileWaehlen(m_gl->zeile(i)); });
    connect(m_karten, &QListWidget::currentRowChanged, this, [this](int zeile) { zeileWaehlen(zeile); });
    connect(m_baum, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_gl->zeile(i) >= 0)
            bearbeiten();
    });
    connect(m_karten, &QListWidget::itemDoubleClicked, this, [this] { bearbeiten(); });
    CrmListenMenu::anhaengen(m_baum);
    CrmListenMenu::anhaengen(m_karten);
}

TcrmFrameVorgaenge::~TcrmFrameVorgaenge()
{
    if (m_eingerichtet)
        einstellungenSpeichern();
}

Dataset& TcrmFrameVorgaenge::liste() const
{
    return crm_DM->VorgangIBDataSet;
}

void TcrmFrameVorgaenge::einrichten()
{
    const CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")));
    m_ansichten->setCurrentIndex(e.vorgangAnsicht == 0 ? 0 : 1);
    CrmFilterSeite::einrichten(e.vorgaengeErlUnerl);
    groessenSetzen(e.splitterVorgaenge, e.vorgaengeObjekteHoehe, e.vorgaengeMitarbeiterHoehe);
    m_eingerichtet = true;
    RefreshListe(-1, -1);
    crmVars().VorgaengeNeuLaden = false;
}

void TcrmFrameVorgaenge::einstellungenSpeichern()
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    CrmSeitenEinstellungen e = CrmSeitenEinstellungen::lesen(ini);
    e.vorgaengeErlUnerl = laufendWert();
    e.vorgangAnsicht = m_ansichten->currentIndex();
    groessenLesen(e.splitterVorgaenge, e.vorgaengeObjekteHoehe, e.vorgaengeMitarbeiterHoehe);
    e.vorgaengeSchreiben(ini);
}

void TcrmFrameVorgaenge::andereSeitenMarkieren()
{
    CrmVars& v = crmVars();
    v.UeberblickNeuLaden = true;
    v.SeitenlisteNeuLaden = true;
    v.AufgabenNeuLaden = true;
}

void TcrmFrameVorgaenge::zeileWaehlen(int zeile)
{
    if (m_waehlen || zeile < 0 || !liste().isOpen() || zeile >= liste().recordCount())
        return;
    m_waehlen = true;
    if (!liste().isEditing() && zeile != liste().currentRow())
        liste().setCurrentRow(zeile);
    m_karten->setCurrentRow(zeile);
    m_baum->setCurrentIndex(m_gl->indexVonZeile(zeile));
    m_waehlen = false;
}

int TcrmFrameVorgaenge::fokusId() const
{
    const Dataset& ds = liste();
    const int z = m_karten->currentRow();
    return ds.isOpen() && z >= 0 && z < ds.recordCount() ? ds.value(z, QStringLiteral("ID")).toInt() : -1;
}

bool TcrmFrameVorgaenge::fokusSetzen(int id)
{
    const Dataset& ds = liste();
    for (int z = 0; z < ds.recordCount(); ++z)
        if (ds.value(z, QStringLiteral("ID")).toInt() == id) {
            zeileWaehlen(z);
            return true;
        }
    return false;
}

QStringList TcrmFrameVorgaenge::kartenZeilen(int zeile) const
{
    const Dataset& ds = liste();
    const CrmVars& v = crmVars();
    const QString notiz = ds.value(zeile, QStringLiteral("NOTIZ")).toString().simplified();
    return {QStringLiteral("Nr.: ") + ds.text(zeile, QStringLiteral("ID")),
            QStringLiteral("Vorgang: ") + ds.value(zeile, QStringLiteral("BETREFF")).toString(),
            QStringLiteral("Beginnt: ") + ds.text(zeile, QStringLiteral("STARTDATUM")),
            QStringLiteral("Endet: ") + ds.text(zeile, QStringLiteral("ENDDATUM")),
            QStringLiteral("Status:") + CrmVars::CRMStatusText(ds.value(zeile, QStringLiteral("STATUS")).toInt(), CrmVars::Vorgang),
            QStringLiteral("Notizen: ") + (notiz.size() > 60 ? notiz.left(57) + QStringLiteral("...") : notiz),
            QStringLiteral("Kategorie: ") + v.KategorieBezeichnung(ds.value(zeile, QStringLiteral("KATEGORIE_ID")).toInt()),
            QStringLiteral("Objekt: ") + ds.value(zeile, QStringLiteral("OBJ_INFO")).toString(),
            QStringLiteral("Mitarbeiter: ") + ds.value(zeile, QStringLiteral("MITARBEITER_ID")).toString(),
            QStringLiteral("Firmen: ") + ds.value(zeile, QStringLiteral("FIRMEN_ID")).toString()};
}

void TcrmFrameVorgaenge::kartenFuellen()
{
    const QSignalBlocker block(m_karten);
    m_karten->clear();
    const Dataset& ds = liste();
    const QFontMetrics fm(m_karten->font());
    const QSize groesse(300, fm.lineSpacing() * 10 + 12);
    for (int z = 0; z < ds.recordCount(); ++z) {
        auto* item = new QListWidgetItem(kartenZeilen(z).join(u'\n'), m_karten);
        item->setSizeHint(groesse);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Per line: a done case grey, its number plain; else the number bold, the
        // subject bold for priority 1 and "Endet:" in the traffic light of its day.
        const bool erledigt = ds.value(z, QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt;
        QVariantList farben, fett;
        for (int n = 0; n < kKartenZeilen; ++n) {
            farben << (erledigt ? QVariant(QColor(125, 125, 125)) : QVariant());
            fett << false;
        }
        fett[0] = !erledigt;
        if (!erledigt) {
            fett[1] = ds.value(z, QStringLiteral("PRIORITAET")).toInt() == 1;
            if (ds.value(z, QStringLiteral("ENDET")).toString() == QLatin1String("J"))
                farben[3] = ampelFarbeDesTages(ds.value(z, QStringLiteral("ENDDATUM")));
        }
        item->setData(kRolleZeilenFarben, farben);
        item->setData(kRolleZeilenFett, fett);
    }
}

void TcrmFrameVorgaenge::RefreshListe(int typ, int id)
{
    Q_UNUSED(typ);
    if (!m_crm.ListenBereit || !m_eingerichtet || !crm_DM)
        return;
    const CrmListeNeuAufbau aufbau;
    Dataset& ds = liste();
    const int fokus = id == -1 && ds.isOpen() ? fokusId() : id;
    listenAbfrageOeffnen(ds);
    ds.fetchAll();
    m_gl->setGruppiert(false);
    m_gl->neuAufbauen();
    m_gl->zeigenIn(m_baum);
    spaltenBreiten(QStringLiteral("ENDDATUM"));
    kartenFuellen();
    filterAuswahlWiederherstellen();
    if (!(fokus > 0 && fokusSetzen(fokus)) && ds.recordCount() > 0)
        zeileWaehlen(0);
    if (istAktiveSeite())
        m_ansichten->currentWidget()->setFocus();
}

void TcrmFrameVorgaenge::listeUmbauen()
{
    // The column filters act on the table; the cards show every case.
    const int id = fokusId();
    m_gl->neuAufbauen();
    m_gl->zeigenIn(m_baum);
    if (!(id > 0 && fokusSetzen(id)))
        m_baum->setCurrentIndex(ersteZeile());
}

void TcrmFrameVorgaenge::bearbeiten()
{
    zeileBearbeiten(liste(), m_karten->currentRow(), [this] { return TcrmVorgangEditForm::EditVorgang(-1, this); });
}

void TcrmFrameVorgaenge::neu()
{
    // The CRM window shows the saved item in this list.
    m_crm.dxBarButtonVorgangNeuClick();
}

void TcrmFrameVorgaenge::loeschen()
{
    const int z = m_karten->currentRow();
    zeileLoeschen(liste(), z, z + 1 < liste().recordCount() ? z + 1 : z - 1);
}

}
