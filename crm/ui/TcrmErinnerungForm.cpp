#include "crm/ui/TcrmErinnerungForm.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmErinnerungen.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmVars.h"
#include "core/TVars.h"
#include "crm/ui/CrmListenAktionen.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {

const QStringList kFelder = {QStringLiteral("TYP"),        QStringLiteral("BETREFF"), QStringLiteral("ONR"),
                             QStringLiteral("ERINNERUNG"), QStringLiteral("PRIORITAET"), QStringLiteral("ID"),
                             QStringLiteral("ENR"),        QStringLiteral("BKNR"),    QStringLiteral("EKNR"),
                             QStringLiteral("DATUM"),      QStringLiteral("VORGANG_ID"), QStringLiteral("OBJ_INFO")};

QString artText(int typ)
{
    switch (typ) {
    case CrmVars::Aufgabe: return QStringLiteral("Aufgabe");
    case CrmVars::Anruf: return QStringLiteral("Anruf");
    case CrmVars::Vorgang: return QStringLiteral("Vorgang");
    case CrmVars::Termin: return QStringLiteral("Termin");
    default: return {};
    }
}

}

TcrmErinnerungForm::TcrmErinnerungForm(Database& db, std::function<bool()> laeuft, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_laeuft(std::move(laeuft))
    , m_mem(db, QStringLiteral("dxMemDataErinnerung"))
{
    setObjectName(QStringLiteral("crmErinnerungForm"));
    setWindowTitle(QStringLiteral("Erinnerung"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    m_mem.defineFields(kFelder);
    m_mem.setCaption(QStringLiteral("TYP"), QStringLiteral("Art"));
    m_mem.setCaption(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    m_mem.setCaption(QStringLiteral("ONR"), QStringLiteral("Objekt"));
    m_mem.setCaption(QStringLiteral("ERINNERUNG"), QStringLiteral("Status"));
    m_mem.setTextHandler(QStringLiteral("TYP"), [](Dataset&, int, const QVariant& v) { return artText(v.toInt()); });
    m_mem.setTextHandler(QStringLiteral("ONR"), [](Dataset&, int, const QVariant& v) {
        return v.toInt() > 0 ? QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')) : QString();
    });
    // The status tells how far the item's time lies from now.
    m_mem.setTextHandler(QStringLiteral("ERINNERUNG"), [this](Dataset& ds, int row, const QVariant&) {
        return CrmErinnerungen::statusText(ds.value(row, QStringLiteral("DATUM")).toDateTime(), jetzt());
    });

    m_mem.open(); // the columns exist before the grid is set up
    auto* l = new QVBoxLayout(this);
    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("cxGridErinnerung"));
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->verticalHeader()->hide();
    m_liste->setModel(&m_mem);
    for (int c = 4; c < kFelder.size(); ++c)
        m_liste->setColumnHidden(c, true);
    m_liste->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_liste->setColumnWidth(0, 70);
    m_liste->setColumnWidth(2, 60);
    m_liste->setColumnWidth(3, 210);
    l->addWidget(m_liste, 1);
    connect(m_liste, &QTableView::doubleClicked, this, &TcrmErinnerungForm::oeffnen);
    connect(m_liste->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { anzeigeAktualisieren(); });

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Zeit:"), this), 0, 0);
    m_zeit = new QLabel(this);
    m_zeit->setObjectName(QStringLiteral("cxLabelZeit"));
    info->addWidget(m_zeit, 0, 1);
    m_betreff = new QLabel(this);
    m_betreff->setObjectName(QStringLiteral("cxLabelBetreff"));
    info->addWidget(m_betreff, 1, 1);
    m_objekt = new QLabel(this);
    m_objekt->setObjectName(QStringLiteral("cxLabelObjekt"));
    info->addWidget(m_objekt, 2, 1);
    info->setColumnStretch(1, 1);
    l->addLayout(info);

    const auto knopf = [this](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hinweis);
        b->setAutoDefault(false);
        return b;
    };
    auto* oben = new QHBoxLayout;
    QPushButton* oeffnenK = knopf("btnOeffnen", QStringLiteral("Öffnen"), QStringLiteral("Aufgabe, Anruf oder Vorgang öffnen"));
    QPushButton* erledigtK = knopf("btnErledigt", QStringLiteral("Erledigt"), QStringLiteral("Aufgabe, Anruf oder Vorgang als erledigt markieren"));
    QPushButton* schliessenK = knopf("btnSchliessen", QStringLiteral("Schließen"), QStringLiteral("Erinnerung für markierten Datensatz zurücksetzen "));
    QPushButton* alleK = knopf("btnAlleSchliessen", QStringLiteral("Alle schließen"), QStringLiteral("Alle Erinnerungen zurücksetzen"));
    oben->addWidget(oeffnenK);
    oben->addWidget(erledigtK);
    oben->addStretch();
    oben->addWidget(schliessenK);
    oben->addWidget(alleK);
    l->addLayout(oben);
    m_intervall = new QComboBox(this);
    m_intervall->setObjectName(QStringLiteral("cbReminderMinutesBeforeStart"));
    m_intervall->addItems(CrmErinnerungen::intervallTexte());
    m_intervall->setCurrentIndex(0);
    QPushButton* erneutK = knopf("btnErneutErinnern", QStringLiteral("Erneut erinnern"), QString());
    auto* unten2 = new QHBoxLayout;
    unten2->addWidget(m_intervall, 1);
    unten2->addWidget(erneutK);
    l->addLayout(unten2);
    connect(oeffnenK, &QPushButton::clicked, this, &TcrmErinnerungForm::oeffnen);
    connect(erledigtK, &QPushButton::clicked, this, &TcrmErinnerungForm::erledigt);
    connect(schliessenK, &QPushButton::clicked, this, &TcrmErinnerungForm::schliessen);
    connect(alleK, &QPushButton::clicked, this, &TcrmErinnerungForm::alleSchliessen);
    connect(erneutK, &QPushButton::clicked, this, &TcrmErinnerungForm::erneutErinnern);
    setFixedSize(620, 400);
}

int TcrmErinnerungForm::aktuelleZeile() const
{
    if (!m_mem.isOpen() || m_mem.isEmpty())
        return -1;
    const QModelIndex i = m_liste->currentIndex();
    return i.isValid() ? i.row() : -1;
}

CrmListe TcrmErinnerungForm::crmListe()
{
    CrmListe l;
    l.ds = &m_mem;
    l.ansicht = m_liste;
    l.neuLaden = [this](int typ, int id, int) { Fill(typ, id); };
    return l;
}

void TcrmErinnerungForm::Fill(int art, int id)
{
    if (m_laeuft && m_laeuft())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_mem.isOpen() && id == -1) {
        const int z = aktuelleZeile();
        if (z >= 0) {
            id = m_mem.value(z, QStringLiteral("ID")).toInt();
            art = m_mem.value(z, QStringLiteral("TYP")).toInt();
        }
    }
    CrmErinnerungListe zeilen = crmVars().Erinnerungen;
    // Newest reminder first.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const CrmErinnerungZeile& a, const CrmErinnerungZeile& b) { return a.ERINNERUNG > b.ERINNERUNG; });
    m_mem.close();
    m_mem.open();
    for (const CrmErinnerungZeile& e : zeilen) {
        m_mem.append();
        m_mem.setValue(QStringLiteral("ID"), e.ID);
        m_mem.setValue(QStringLiteral("TYP"), e.TYP);
        m_mem.setValue(QStringLiteral("BETREFF"), e.BETREFF);
        m_mem.setValue(QStringLiteral("ONR"), e.ONR);
        m_mem.setValue(QStringLiteral("ENR"), e.ENR);
        m_mem.setValue(QStringLiteral("BKNR"), e.BKNR);
        m_mem.setValue(QStringLiteral("EKNR"), e.EKNR);
        m_mem.setValue(QStringLiteral("DATUM"), e.DATUM);
        m_mem.setValue(QStringLiteral("VORGANG_ID"), e.VORGANG_ID);
        m_mem.setValue(QStringLiteral("PRIORITAET"), e.PRIORITAET);
        m_mem.setValue(QStringLiteral("ERINNERUNG"), e.ERINNERUNG);
        m_mem.setValue(QStringLiteral("OBJ_INFO"), e.OBJ_INFO);
        m_mem.post();
    }
    int z = m_mem.isEmpty() ? -1 : 0;
    if (id != -1 && m_mem.locate(QStringLiteral("ID;TYP"), QVariantList{id, art}))
        z = m_mem.currentRow();
    if (z >= 0)
        m_liste->setCurrentIndex(m_mem.index(z, 1));
    setWindowTitle(CrmErinnerungen::fensterTitel(int(zeilen.size())));
    anzeigeAktualisieren();
    QApplication::restoreOverrideCursor();
}

void TcrmErinnerungForm::anzeigeAktualisieren()
{
    const int z = aktuelleZeile();
    if (z < 0) {
        m_zeit->clear();
        m_betreff->clear();
        m_objekt->clear();
        return;
    }
    m_zeit->setText(CrmVars::CRMDateText(m_mem.value(z, QStringLiteral("DATUM")).toDateTime()));
    m_betreff->setText(m_mem.value(z, QStringLiteral("BETREFF")).toString());
    m_objekt->setText(m_mem.value(z, QStringLiteral("OBJ_INFO")).toString());
}

void TcrmErinnerungForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fill(-1, -1);
}

void TcrmErinnerungForm::zeileEntfernen()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    const int id = m_mem.value(z, QStringLiteral("ID")).toInt();
    const int typ = m_mem.value(z, QStringLiteral("TYP")).toInt();
    // The reminder list follows, so that a refill does not bring the row back.
    CrmErinnerungListe& liste = crmVars().Erinnerungen;
    liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const CrmErinnerungZeile& e) { return e.ID == id && e.TYP == typ; }),
                liste.end());
    m_mem.setCurrentRow(z);
    m_mem.remove();
    if (m_mem.isEmpty()) {
        accept();
        return;
    }
    m_liste->setCurrentIndex(m_mem.index(std::min(z, m_mem.recordCount() - 1), 1));
    setWindowTitle(CrmErinnerungen::fensterTitel(m_mem.recordCount()));
    anzeigeAktualisieren();
}

void TcrmErinnerungForm::oeffnen()
{
    if (aktuelleZeile() < 0)
        return;
    CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
}

void TcrmErinnerungForm::erledigt()
{
    if (aktuelleZeile() < 0)
        return;
    CrmListenAktionen::ListeErledigtUmschalten(crmListe(), true);
    zeileEntfernen();
}

void TcrmErinnerungForm::schliessen()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    UnitOfWork uow(m_db);
    // A row deleted meanwhile changes nothing and leaves the list all the same.
    CrmListenBefehle::erinnerungSchliessen(m_db, m_mem.value(z, QStringLiteral("TYP")).toInt(), m_mem.value(z, QStringLiteral("ID")).toInt());
    uow.commit();
    zeileEntfernen();
}

void TcrmErinnerungForm::alleSchliessen()
{
    if (m_mem.isOpen()) {
        UnitOfWork uow(m_db);
        for (int z = 0; z < m_mem.recordCount(); ++z)
            CrmListenBefehle::erinnerungSchliessen(m_db, m_mem.value(z, QStringLiteral("TYP")).toInt(),
                                                   m_mem.value(z, QStringLiteral("ID")).toInt());
        uow.commit();
    }
    crmVars().Erinnerungen.clear();
    accept();
}

void TcrmErinnerungForm::erneutErinnern()
{
    const int z = aktuelleZeile();
    if (z < 0)
        return;
    UnitOfWork uow(m_db);
    CrmListenBefehle::erneutErinnern(m_db, m_mem.value(z, QStringLiteral("TYP")).toInt(), m_mem.value(z, QStringLiteral("ID")).toInt(),
                                     m_intervall->currentIndex(), jetzt());
    uow.commit();
    zeileEntfernen();
}

void TcrmErinnerungForm::done(int r)
{
    m_mem.close();
    // What is still due now, counted on the UI thread's own connection.
    crmVars().Erinnerungen = CrmErinnerungen::laden(m_db, Vars ? Vars->AktMitarbeiterID : 0, jetzt());
    RestAnzahl = int(crmVars().Erinnerungen.size());
    QDialog::done(r);
}

}
