#include "crm/ui/TcrmVorlageAuswahlForm.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TcrmVorlageAuswahlForm::TcrmVorlageAuswahlForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_liste(db, QStringLiteral("IBDataSetVorgangVorlagen"), {}, QStringLiteral("VORGANG"), {QStringLiteral("ID")})
{
    setObjectName(QStringLiteral("crmVorlageAuswahlForm"));
    setWindowTitle(QStringLiteral("Neuen Vorgang anlegen"));
    resize(873, 700);
    auto* layout = new QVBoxLayout(this);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        knoepfe->addWidget(k);
        return k;
    };
    connect(knopf("dxBarLargeButtonAuswahl", QStringLiteral("&Weiter"), {}), &QPushButton::clicked, this, &TcrmVorlageAuswahlForm::weiter);
    connect(knopf("dxBarLargeButtonAbbruch", QStringLiteral("&Abbruch"), {}), &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addSpacing(24);
    connect(knopf("dxBarButtonVorlageNeu", QStringLiteral("Neu"), QStringLiteral("Neue Vorlage anlegen")), &QPushButton::clicked, this,
            &TcrmVorlageAuswahlForm::neu);
    connect(knopf("dxButtonBearbeiten", QStringLiteral("Bearbeiten"), QStringLiteral("Vorlage bearbeiten")), &QPushButton::clicked, this,
            &TcrmVorlageAuswahlForm::bearbeiten);
    connect(knopf("dxBarButtonDel", QStringLiteral("Löschen"), QStringLiteral("Vorlage löschen")), &QPushButton::clicked, this,
            &TcrmVorlageAuswahlForm::loeschen);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);

    auto* frage = new QLabel(QStringLiteral("Möchten Sie eine Vorlage übernehmen?"), this);
    QFont f = frage->font();
    f.setBold(true);
    frage->setFont(f);
    layout->addWidget(frage);
    m_keine = new QRadioButton(QStringLiteral(" Keine Vorlage"), this);
    m_keine->setObjectName(QStringLiteral("cxRadioButtonKeine"));
    m_mit = new QRadioButton(QStringLiteral(" Folgende Vorlage übernehmen:"), this);
    m_mit->setObjectName(QStringLiteral("cxRadioButtonVorlage"));
    m_mit->setChecked(true);
    layout->addWidget(m_keine);
    layout->addWidget(m_mit);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Suche nach:"), this));
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("EnterEditSuche"));
    filter->addWidget(m_suche, 1);
    auto* suchen = new QPushButton(QStringLiteral("Suchen"), this);
    suchen->setObjectName(QStringLiteral("cxButtonSuchen"));
    filter->addWidget(suchen);
    m_kategorie = new QCheckBox(QStringLiteral("Kategorie"), this);
    m_kategorie->setObjectName(QStringLiteral("cxCheckBoxKategorie"));
    filter->addWidget(m_kategorie);
    m_kategorien = new QComboBox(this);
    m_kategorien->setObjectName(QStringLiteral("cxImageComboBoxKategorie"));
    filter->addWidget(m_kategorien);
    filter->addWidget(new QLabel(QStringLiteral("Objekt:"), this));
    m_objekt = new QComboBox(this);
    m_objekt->setObjectName(QStringLiteral("cxComboBoxObjekt"));
    m_objekt->addItem(QStringLiteral("<alle>"), -1);
    {
        Query q(db, QStringLiteral("select ONR, OBEZ from OBJEKTE where ONR > 0 order by ONR"));
        q.exec();
        while (q.next())
            m_objekt->addItem(QStringLiteral("%1 %2").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0')).arg(q.value(1).toString().trimmed()),
                              q.value(0).toInt());
    }
    filter->addWidget(m_objekt);
    layout->addLayout(filter);

    auto* mitte = new QHBoxLayout;
    m_tabelle = new QTableView(this);
    m_tabelle->setObjectName(QStringLiteral("cxGridVorlagen"));
    m_tabelle->setModel(&m_liste);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->verticalHeader()->hide();
    mitte->addWidget(m_tabelle, 3);
    m_notiz = new QPlainTextEdit(this);
    m_notiz->setObjectName(QStringLiteral("cxDBMemoNotiz"));
    m_notiz->setReadOnly(true);
    mitte->addWidget(m_notiz, 2);
    layout->addLayout(mitte, 1);

    m_liste.setCaption(QStringLiteral("BETREFF"), QStringLiteral("Vorlage"));
    m_liste.setCaption(QStringLiteral("OBJ_INFO"), QStringLiteral("Betrifft Objekt"));
    connect(suchen, &QPushButton::clicked, this, &TcrmVorlageAuswahlForm::RefreshListe);
    connect(m_suche, &QLineEdit::editingFinished, this, &TcrmVorlageAuswahlForm::RefreshListe);
    connect(m_kategorie, &QCheckBox::toggled, this, &TcrmVorlageAuswahlForm::RefreshListe);
    connect(m_kategorien, &QComboBox::activated, this, [this] {
        if (m_kategorie->isChecked())
            RefreshListe();
        else
            m_kategorie->setChecked(true);
    });
    connect(m_objekt, &QComboBox::currentIndexChanged, this, &TcrmVorlageAuswahlForm::RefreshListe);
    connect(m_tabelle, &QTableView::doubleClicked, this, &TcrmVorlageAuswahlForm::weiter);
    connect(m_tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int z = aktuelleZeile();
        m_notiz->setPlainText(z >= 0 ? m_liste.value(z, QStringLiteral("NOTIZ")).toString() : QString());
        if (z >= 0 && z != m_liste.currentRow())
            m_liste.setCurrentRow(z);
    });
}

TcrmVorlageAuswahlForm::~TcrmVorlageAuswahlForm() = default;

void TcrmVorlageAuswahlForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gezeigt) {
        m_gezeigt = true;
        const QSignalBlocker b(m_kategorien);
        for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
            m_kategorien->addItem(k.BEZEICHNUNG, k.ID);
        m_kategorien->setCurrentIndex(0);
    }
    RefreshListe();
    if (m_liste.isEmpty() && m_mit->isChecked())
        m_keine->setChecked(true);
}

CrmVorlagen::Filter TcrmVorlageAuswahlForm::filter() const
{
    CrmVorlagen::Filter f;
    f.suche = m_suche->text().trimmed();
    f.kategorieId = m_kategorie->isChecked() && m_kategorien->currentIndex() >= 0 ? m_kategorien->currentData().toInt() : -1;
    f.onr = m_objekt->currentData().toInt();
    return f;
}

int TcrmVorlageAuswahlForm::aktuelleZeile() const
{
    const QModelIndex i = m_tabelle->currentIndex();
    return i.isValid() && m_liste.isOpen() ? i.row() : -1;
}

void TcrmVorlageAuswahlForm::RefreshListe()
{
    const int bisher = aktuelleZeile() >= 0 ? m_liste.value(aktuelleZeile(), QStringLiteral("ID")).toInt() : -1;
    m_liste.close();
    m_liste.clearParams();
    const CrmVorlagen::Abfrage a = CrmVorlagen::ListenAbfrage(filter());
    m_liste.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        m_liste.setParam(it.key(), it.value());
    m_liste.open();
    m_liste.fetchAll();
    for (int c = 0; c < m_liste.columnCount(); ++c) {
        const QString feld = m_liste.fieldNames().value(c);
        m_tabelle->setColumnHidden(c, feld != QLatin1String("BETREFF") && feld != QLatin1String("OBJ_INFO"));
    }
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    int zeile = 0;
    for (int z = 0; z < m_liste.recordCount(); ++z)
        if (m_liste.value(z, QStringLiteral("ID")).toInt() == bisher)
            zeile = z;
    if (m_liste.recordCount() > 0)
        m_tabelle->setCurrentIndex(m_liste.index(zeile, std::max(0, m_liste.fieldIndex(QStringLiteral("BETREFF")))));
    else
        m_notiz->clear();
}

bool TcrmVorlageAuswahlForm::vorlageWaehlen(const QString& betreff)
{
    for (int z = 0; z < m_liste.recordCount(); ++z)
        if (m_liste.value(z, QStringLiteral("BETREFF")).toString() == betreff) {
            m_tabelle->setCurrentIndex(m_liste.index(z, std::max(0, m_liste.fieldIndex(QStringLiteral("BETREFF")))));
            return true;
        }
    return false;
}

void TcrmVorlageAuswahlForm::weiter()
{
    if (m_keine->isChecked()) {
        VorlageID = -1;
        accept();
        return;
    }
    const int z = aktuelleZeile();
    if (z < 0) {
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    VorlageID = m_liste.value(z, QStringLiteral("ID")).toInt();
    accept();
}

void TcrmVorlageAuswahlForm::neu()
{
    int neueId = -1;
    TcrmVorgangEditForm::VorlageModus = true;
    const bool ok = TcrmVorgangEditForm::NewVorgang(false, neueId, this);
    TcrmVorgangEditForm::VorlageModus = false;
    if (ok) {
        RefreshListe();
        for (int z = 0; z < m_liste.recordCount(); ++z)
            if (m_liste.value(z, QStringLiteral("ID")).toInt() == neueId)
                m_tabelle->setCurrentIndex(m_liste.index(z, std::max(0, m_liste.fieldIndex(QStringLiteral("BETREFF")))));
        m_mit->setChecked(true);
    }
}

void TcrmVorlageAuswahlForm::bearbeiten()
{
    const int z = aktuelleZeile();
    if (z < 0) {
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    TcrmVorgangEditForm::VorlageModus = true;
    TcrmVorgangEditForm::EditVorgang(m_liste.value(z, QStringLiteral("ID")).toInt(), this);
    TcrmVorgangEditForm::VorlageModus = false;
    RefreshListe();
}

void TcrmVorlageAuswahlForm::loeschen()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    if (MsgDlg(CrmVorlagen::LoeschFrage(m_liste.value(z, QStringLiteral("BETREFF")).toString(), m_liste.value(z, QStringLiteral("ANZ_DOC")).toInt()),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    CrmVorlagen::Loeschen(m_db, m_liste.value(z, QStringLiteral("ID")).toInt(), NachweisPfad);
    m_db.commitRetaining();
    RefreshListe();
}

}
