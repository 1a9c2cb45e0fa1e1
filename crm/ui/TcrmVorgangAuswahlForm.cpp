#include "crm/ui/TcrmVorgangAuswahlForm.h"

#include "core/Messages.h"
#include "core/TVarsMessages.h"
#include "core/datamod/TDM_2.h"
#include "crm/CrmEintragRegeln.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace domv {

namespace {
std::unique_ptr<TcrmVorgangAuswahlForm>& vorgangAuswahlInstanz()
{
    static std::unique_ptr<TcrmVorgangAuswahlForm> f;
    return f;
}
}

TcrmVorgangAuswahlForm& TcrmVorgangAuswahlForm::instanz(Tcrm_DM& dm)
{
    if (!vorgangAuswahlInstanz())
        vorgangAuswahlInstanz() = std::make_unique<TcrmVorgangAuswahlForm>(dm);
    return *vorgangAuswahlInstanz();
}

void TcrmVorgangAuswahlForm::freigeben()
{
    vorgangAuswahlInstanz().reset();
}

TcrmVorgangAuswahlForm::TcrmVorgangAuswahlForm(Tcrm_DM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_query(dm.database(), QStringLiteral("IBQueryVorgangAuswahl"))
{
    setObjectName(QStringLiteral("TcrmVorgangAuswahlForm"));
    setWindowTitle(QStringLiteral("Vorgang auswählen"));
    resize(820, 520);

    m_query.setTextHandler(QStringLiteral("ID"), [](Dataset&, int, const QVariant& v) {
        return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 5, 10, QLatin1Char('0'));
    });
    m_query.setTextHandler(QStringLiteral("STARTDATUM"), [](Dataset&, int, const QVariant& v) {
        return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    });
    m_query.setTextHandler(QStringLiteral("ENDDATUM"), [](Dataset& ds, int row, const QVariant& v) {
        if (ds.value(row, QStringLiteral("ENDET")).toString() != QStringLiteral("J"))
            return QString();
        return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    });
    m_query.setTextHandler(QStringLiteral("ONR"), [](Dataset&, int, const QVariant& v) {
        return v.toInt() > 0 ? QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')) : QString();
    });

    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Auswahl einschränken"), this);
    auto* g = new QGridLayout(gruppe);
    m_suche = new QLineEdit(gruppe);
    m_suche->setObjectName(QStringLiteral("EnterEditSuche"));
    m_suchen = new QPushButton(QStringLiteral("Suchen"), gruppe);
    m_suchen->setObjectName(QStringLiteral("cxButtonSuchen"));
    m_objekte = new QComboBox(gruppe);
    m_objekte->setObjectName(QStringLiteral("cxComboBoxObjekte"));
    m_objektAuswahl = new QPushButton(QStringLiteral("..."), gruppe);
    m_objektAuswahl->setObjectName(QStringLiteral("cxButtonObjektAuswahl"));
    m_objektAuswahl->setToolTip(QStringLiteral("Erweiterte Objektauswahl"));
    m_status = new QComboBox(gruppe);
    m_status->setObjectName(QStringLiteral("cxComboBoxStatus"));
    m_status->addItems({QStringLiteral("Nicht erledigt"), QStringLiteral("Erledigt"), QStringLiteral("Alle")});
    m_kategorie = new QComboBox(gruppe);
    m_kategorie->setObjectName(QStringLiteral("cxImageComboBoxKategorie"));
    m_kategorie->addItem(QStringLiteral("[alle]"), -1);
    for (const auto& k : crmVars().CRMKategorien)
        m_kategorie->addItem(k.BEZEICHNUNG, k.ID);
    m_mitarbeiterListe = new QListWidget(gruppe);
    m_mitarbeiterListe->setObjectName(QStringLiteral("cxCheckListBoxM"));
    auto* alle = new QListWidgetItem(QStringLiteral("[alle]"), m_mitarbeiterListe);
    alle->setData(Qt::UserRole, -1);
    for (int i = 0; i < crmVars().MitarbeiterNamen.size(); ++i) {
        auto* it = new QListWidgetItem(crmVars().MitarbeiterNamen[i], m_mitarbeiterListe);
        it->setData(Qt::UserRole, crmVars().MitarbeiterIDs.value(i).toInt());
    }
    m_zeitraum = new QComboBox(gruppe);
    m_zeitraum->setObjectName(QStringLiteral("cxComboBoxZeitraum"));
    m_zeitraum->addItems({QStringLiteral("Gesamter Zeitraum"), QStringLiteral("Die letzten 20"), QStringLiteral("Aktueller Monat"),
                          QStringLiteral("Aktuelles Jahr")});
    g->addWidget(new QLabel(QStringLiteral("Suche nach:"), gruppe), 0, 0);
    g->addWidget(m_suche, 0, 1);
    g->addWidget(m_suchen, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Objekte:"), gruppe), 1, 0);
    g->addWidget(m_objekte, 1, 1);
    g->addWidget(m_objektAuswahl, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Status:"), gruppe), 2, 0);
    g->addWidget(m_status, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Kategorie:"), gruppe), 3, 0);
    g->addWidget(m_kategorie, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Zeitraum:"), gruppe), 4, 0);
    g->addWidget(m_zeitraum, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Mitarbeiter:"), gruppe), 0, 3);
    g->addWidget(m_mitarbeiterListe, 1, 3, 4, 1);
    haupt->addWidget(gruppe);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGridVorgangAuswahl"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    haupt->addWidget(m_grid, 1);
    auto* knoepfe = new QHBoxLayout;
    m_auswahl = new QPushButton(QStringLiteral("&Auswahl"), this);
    m_auswahl->setObjectName(QStringLiteral("cxButtonAuswahl"));
    m_auswahl->setDefault(true);
    m_abbruch = new QPushButton(QStringLiteral("A&bbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("cxButtonAbbruch"));
    knoepfe->addStretch();
    knoepfe->addWidget(m_auswahl);
    knoepfe->addWidget(m_abbruch);
    haupt->addLayout(knoepfe);

    // The houses of the current administrator, "<alle>" first.
    m_objekte->addItem(QStringLiteral("<alle>"));
    if (DM_2) {
        EntryList l;
        int haus = -1;
        DM_2->FillHausList(l, haus, -1);
        for (const ListEntry& x : l)
            m_objekte->addItem(x.Text);
    }
    m_objekte->setCurrentIndex(0);

    const auto neu = [this] { RefreshListe(); };
    connect(m_suchen, &QPushButton::clicked, this, neu);
    connect(m_suche, &QLineEdit::returnPressed, this, neu);
    connect(m_status, &QComboBox::currentIndexChanged, this, neu);
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, neu);
    connect(m_kategorie, &QComboBox::currentIndexChanged, this, neu);
    connect(m_objekte, &QComboBox::currentIndexChanged, this, neu);
    connect(m_mitarbeiterListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        m_mitarbeiter = it->data(Qt::UserRole).toInt();
        RefreshListe();
    });
    connect(m_objektAuswahl, &QPushButton::clicked, this, &TcrmVorgangAuswahlForm::hausAuswahl);
    connect(m_auswahl, &QPushButton::clicked, this, &TcrmVorgangAuswahlForm::cxButtonAuswahlClick);
    connect(m_grid, &QTableView::doubleClicked, this, &TcrmVorgangAuswahlForm::cxButtonAuswahlClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

TcrmVorgangAuswahlForm::~TcrmVorgangAuswahlForm() = default;

void TcrmVorgangAuswahlForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_bereit = true;
    RefreshListe();
}

void TcrmVorgangAuswahlForm::done(int r)
{
    m_query.close();
    m_bereit = false;
    QDialog::done(r);
}

void TcrmVorgangAuswahlForm::hausAuswahl()
{
    if (TVarsMessages::HausComboSelect(m_objekte))
        RefreshListe();
}

void TcrmVorgangAuswahlForm::RefreshListe()
{
    if (!m_bereit)
        return;
    CrmEintragRegeln::AuswahlFilter f;
    f.mitarbeiter = m_mitarbeiter;
    f.onr = m_objekte->currentIndex() > 0 ? TVarsMessages::HausNrAusText(m_objekte->currentText()) : -1;
    f.status = m_status->currentIndex();
    f.kategorie = m_kategorie->currentData().isValid() ? m_kategorie->currentData().toInt() : -1;
    f.zeitraum = m_zeitraum->currentIndex();
    f.suche = m_suche->text();
    const CrmEintragRegeln::Abfrage a = CrmEintragRegeln::VorgangAuswahl(f, QDate::currentDate());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Zurueck {
        ~Zurueck() { QApplication::restoreOverrideCursor(); }
    } zurueck;
    m_query.close();
    m_query.setSelectSql(a.sql);
    m_query.clearParams();
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        m_query.setParam(it.key(), it.value());
    // Cases pile up over the years: a screen at once, the rest on the event loop.
    m_query.setFetchInPages(kErsteZeilen);
    m_query.open();
    m_grid->setModel(&m_query);
    const QStringList sichtbar{QStringLiteral("ID"), QStringLiteral("BETREFF"), QStringLiteral("STARTDATUM"), QStringLiteral("ENDDATUM"),
                               QStringLiteral("ONR")};
    const QStringList titel{QStringLiteral("Nr."), QStringLiteral("Vorgang"), QStringLiteral("Beginnt"), QStringLiteral("Endet"),
                            QStringLiteral("Objekt")};
    const QStringList felder = m_query.fieldNames();
    for (int c = 0; c < felder.size(); ++c) {
        const int i = sichtbar.indexOf(felder[c]);
        m_grid->setColumnHidden(c, i < 0);
    }
    for (int i = 0; i < sichtbar.size(); ++i) {
        m_query.setCaption(sichtbar[i], titel[i]);
        const int spalte = felder.indexOf(sichtbar[i]);
        if (spalte >= 0)
            m_grid->horizontalHeader()->moveSection(m_grid->horizontalHeader()->visualIndex(spalte), i);
    }
    const int betreff = felder.indexOf(QStringLiteral("BETREFF"));
    if (betreff >= 0)
        m_grid->setColumnWidth(betreff, 340);
    if (!m_query.isEmpty())
        m_grid->selectRow(0);
}

void TcrmVorgangAuswahlForm::cxButtonAuswahlClick()
{
    if (!m_query.isOpen() || m_query.isEmpty()) {
        MsgDlg(CrmEintragRegeln::kMsgListeLeer, MsgKind::Information);
        return;
    }
    const QModelIndex i = m_grid->currentIndex();
    if (i.isValid())
        m_query.setCurrentRow(i.row());
    VorgangID = m_query.value(QStringLiteral("ID")).toInt();
    ONR = m_query.value(QStringLiteral("ONR")).toInt();
    Betreff = m_query.value(QStringLiteral("BETREFF")).toString();
    ObjInfo = m_dm.LoadOBEInfo(-1, -1, m_dm.OBEInfoVorgang, VorgangID, -1, -1);
    accept();
}

}
