#include "crm/ui/TAnrufListeForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/ThemeIcon.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// The staff member's calls of a period: assigned to any of the twelve staff columns.
const QString kEigeneAnrufe = QStringLiteral(
    "select * from ANRUF where DATUM >= :DTVON and DATUM <= :DTBIS and (IDM1 = :M or IDM2 = :M or IDM3 = :M or "
    "IDM4 = :M or IDM5 = :M or IDM6 = :M or IDM7 = :M or IDM8 = :M or IDM9 = :M or IDM10 = :M or IDM11 = :M or "
    "IDM12 = :M) order by DATUM desc, ID desc");

enum Spalte { SpStatus, SpZeit, SpBetreff, SpTel, SpRichtung, SpName, SpObjekt, SpAnzahl };

}

TAnrufListeForm::TAnrufListeForm(Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_db(db)
    , m_liste(db, QStringLiteral("AnrufListeIBDataSet"), kEigeneAnrufe)
{
    setObjectName(QStringLiteral("TAnrufListeForm"));
    setWindowTitle(QStringLiteral("Ihre Anrufe heute"));
    waehlen = [](const QString& nummer, const QString& name) { Vars->DialOrOpen(nummer, name); };

    auto* layout = new QVBoxLayout(this);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    layout->addWidget(teiler);

    // The detail panel: the note being typed.
    auto* detail = new QWidget(teiler);
    detail->setObjectName(QStringLiteral("PanelDetail"));
    auto* form = new QFormLayout(detail);
    m_name = new QLineEdit(detail);
    m_name->setObjectName(QStringLiteral("cxDBTextEditName"));
    m_name->setMaxLength(80);
    form->addRow(QStringLiteral("Name:"), m_name);
    auto* telZeile = new QHBoxLayout;
    m_tel = new QLineEdit(detail);
    m_tel->setObjectName(QStringLiteral("cxDBTextEditTel"));
    m_tel->setMaxLength(20);
    QFont fett = m_tel->font();
    fett.setBold(true);
    m_tel->setFont(fett);
    // The telephone picture where the icon theme has one, else the words.
    const QIcon telefon = themeIcon(QStringLiteral("call-start"));
    m_telWaehlen = new QPushButton(telefon, telefon.isNull() ? QStringLiteral("Tel.-Nr. auswählen /anrufen") : QString(), detail);
    m_telWaehlen->setObjectName(QStringLiteral("btnTelWaehlen"));
    m_telWaehlen->setToolTip(QStringLiteral("Tel.-Nr. auswählen /anrufen"));
    telZeile->addWidget(m_tel, 1);
    telZeile->addWidget(m_telWaehlen);
    form->addRow(QStringLiteral("Tel.:"), telZeile);
    m_betreff = new QLineEdit(detail);
    m_betreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    m_betreff->setMaxLength(255);
    form->addRow(QStringLiteral("Betreff:"), m_betreff);
    m_notiz = new QPlainTextEdit(detail);
    m_notiz->setObjectName(QStringLiteral("cxDBMemoNotiz"));
    m_notiz->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Notizen:"), m_notiz);
    m_richtung = new QLabel(detail);
    m_richtung->setObjectName(QStringLiteral("LabelRichtung"));
    form->addRow(QString(), m_richtung);

    auto* unten = new QHBoxLayout;
    const struct {
        const char* name;
        const char* icon;
        const char* hinweis;
    } navigator[] = {
        {"NavFirst", "go-first", "Erster Datensatz"},   {"NavPrior", "go-previous", "Vorheriger Datensatz"},
        {"NavNext", "go-next", "Nächster Datensatz"},   {"NavLast", "go-last", "Letzter Datensatz"},
        {"NavDelete", "edit-delete", "Datensatz löschen"}, {"NavPost", "document-save", "Daten übernehmen"},
    };
    for (const auto& n : navigator) {
        auto* b = new QToolButton(detail);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setIcon(themeIcon(QString::fromLatin1(n.icon)));
        b->setToolTip(QString::fromUtf8(n.hinweis));
        unten->addWidget(b);
        const QString name = b->objectName();
        connect(b, &QToolButton::clicked, this, [this, name] {
            const int n = m_liste.isOpen() ? m_liste.recordCount() : 0;
            if (name == u"NavFirst")
                bewegen(0);
            else if (name == u"NavPrior")
                bewegen(m_aktuelleZeile - 1);
            else if (name == u"NavNext")
                bewegen(m_aktuelleZeile + 1);
            else if (name == u"NavLast")
                bewegen(n - 1);
            else if (name == u"NavDelete")
                loeschen();
            else
                AnrufSpeichern();
        });
    }
    unten->addStretch();
    m_erledigt = new QCheckBox(QStringLiteral(" Erledigt"), detail);
    m_erledigt->setObjectName(QStringLiteral("cxDBCheckBoxErledigt"));
    unten->addWidget(m_erledigt);
    unten->addWidget(new QLabel(QStringLiteral("Priorität:"), detail));
    m_prioritaet = new QComboBox(detail);
    m_prioritaet->setObjectName(QStringLiteral("cxComboBoxPrioritaet"));
    m_prioritaet->addItems({QStringLiteral("Normal"), QStringLiteral("Hoch")});
    unten->addWidget(m_prioritaet);
    form->addRow(unten);

    // The list, newest first.
    m_tabelle = new QTableWidget(0, SpAnzahl, teiler);
    m_tabelle->setObjectName(QStringLiteral("cxGridAnrufListe"));
    m_tabelle->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Zeit"), QStringLiteral("Betreff"),
                                          QStringLiteral("Tel.-Nr."), QStringLiteral("Richtung"), QStringLiteral("Name"),
                                          QStringLiteral("Objekt")});
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    teiler->addWidget(m_tabelle);

    const auto geaendert = [this] {
        if (!m_laedt)
            m_geaendert = true;
    };
    connect(m_name, &QLineEdit::textEdited, this, geaendert);
    connect(m_tel, &QLineEdit::textEdited, this, geaendert);
    connect(m_betreff, &QLineEdit::textEdited, this, geaendert);
    connect(m_notiz, &QPlainTextEdit::textChanged, this, geaendert);
    connect(m_erledigt, &QCheckBox::toggled, this, geaendert);
    connect(m_prioritaet, &QComboBox::currentIndexChanged, this, geaendert);
    connect(m_telWaehlen, &QPushButton::clicked, this, [this] { btnTelWaehlenClick(); });
    connect(m_tabelle, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (!m_laedt && zeile >= 0 && zeile != m_aktuelleZeile)
            bewegen(zeile);
    });

    resize(640, 520);
    TVars::LoadFormPos(QStringLiteral("TAnrufListeForm"), this);
    detailZeigen();
}

TAnrufListeForm::~TAnrufListeForm() = default;

int TAnrufListeForm::aktuelleId() const
{
    if (!m_liste.isOpen() || m_aktuelleZeile < 0 || m_aktuelleZeile >= m_liste.recordCount())
        return -1;
    return m_liste.value(m_aktuelleZeile, QStringLiteral("ID")).toInt();
}

void TAnrufListeForm::oeffnen()
{
    // The period of the day the list is opened on; it stays until the window closes.
    const QDate heute = jetzt().date();
    m_liste.setParam(QStringLiteral("DTVON"), QDateTime(heute.addDays(-1), QTime(0, 0)));
    m_liste.setParam(QStringLiteral("DTBIS"), QDateTime(heute.addDays(1), QTime(0, 0)));
    m_liste.setParam(QStringLiteral("M"), Vars->AktMitarbeiterID);
    m_liste.open();
    m_liste.fetchAll();
}

int TAnrufListeForm::AnrufHinzufuegen(int onr, int bknr, int eknr, int kknr, int richtung, const QString& nummer,
                                      const QString& name)
{
    // The previous note first; when it cannot be saved (the message said why) it
    // stays in the fields and no new note replaces it.
    if (m_liste.isOpen() && !AnrufSpeichern())
        return -1;
    // The list keeps the day it was opened on; a call after its end opens it on the
    // new day, else the note being typed would not be in the list.
    if (!m_liste.isOpen() || jetzt() >= m_liste.param(QStringLiteral("DTBIS")).toDateTime()) {
        m_liste.close();
        oeffnen();
    }
    TelefonieRegeln::Anrufer a;
    a.onr = onr;
    a.bknr = bknr;
    a.eknr = eknr;
    a.kknr = kknr;
    a.notizName = name;
    int id = -1;
    try {
        id = TelefonieRegeln::AnrufHinzufuegen(m_db, crm_DM, a, richtung, nummer, Vars->AktMitarbeiterID, jetzt());
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return -1;
    }
    crmVars().AnrufeNeuLaden = true;
    crmVars().UeberblickNeuLaden = true;
    m_geaendert = false;
    listeZeigen(id);
    if (isVisible() && isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    m_betreff->setFocus();
    return id;
}

bool TAnrufListeForm::AnrufSpeichern()
{
    const int id = aktuelleId();
    if (!m_geaendert || id <= 0)
        return true;
    TelefonieRegeln::Notiz n;
    n.name = m_name->text();
    n.tel = m_tel->text();
    n.betreff = m_betreff->text();
    n.notiz = m_notiz->toPlainText();
    n.erledigt = m_erledigt->isChecked();
    n.prioritaet = m_prioritaet->currentIndex();
    try {
        TelefonieRegeln::AnrufSpeichern(m_db, id, n, Vars->AktMitarbeiterID, jetzt());
    } catch (const DbError& e) {
        // Locked by another user or the connection gone: the typed note stays.
        MsgDlg(e.message(), MsgKind::Error);
        return false;
    }
    crmVars().AnrufeNeuLaden = true;
    crmVars().UeberblickNeuLaden = true;
    m_geaendert = false;
    listeZeigen(id);
    return true;
}

void TAnrufListeForm::listeZeigen(int id)
{
    m_laedt = true;
    if (m_liste.isOpen()) {
        m_liste.close();
        m_liste.open();
        m_liste.fetchAll();
    }
    const int n = m_liste.isOpen() ? m_liste.recordCount() : 0;
    m_tabelle->setRowCount(n);
    int gefunden = n > 0 ? 0 : -1;
    for (int z = 0; z < n; ++z) {
        const auto wert = [&](const char* feld) { return m_liste.value(z, QString::fromLatin1(feld)); };
        if (wert("ID").toInt() == id)
            gefunden = z;
        const bool erledigt = wert("STATUS").toInt() == 4;
        m_tabelle->setItem(z, SpStatus, new QTableWidgetItem(erledigt ? QStringLiteral("erledigt") : QStringLiteral("offen")));
        m_tabelle->setItem(z, SpZeit,
                           new QTableWidgetItem(wert("DATUM").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
        m_tabelle->setItem(z, SpBetreff, new QTableWidgetItem(wert("BETREFF").toString().trimmed()));
        m_tabelle->setItem(z, SpTel, new QTableWidgetItem(wert("TEL").toString()));
        const int typ = wert("TYP").toInt();
        m_tabelle->setItem(z, SpRichtung, new QTableWidgetItem(typ == 0 ? QStringLiteral("Eingehender Anruf")
                                                                       : QStringLiteral("Ausgehender Anruf")));
        m_tabelle->setItem(z, SpName, new QTableWidgetItem(wert("NAME").toString()));
        m_tabelle->setItem(z, SpObjekt, new QTableWidgetItem(wert("OBJ_INFO").toString()));
    }
    m_tabelle->resizeColumnsToContents();
    m_aktuelleZeile = gefunden;
    if (gefunden >= 0)
        m_tabelle->setCurrentCell(gefunden, SpZeit);
    m_laedt = false;
    detailZeigen();
}

void TAnrufListeForm::detailZeigen()
{
    m_laedt = true;
    const bool da = aktuelleId() > 0;
    const auto wert = [&](const char* feld) { return da ? m_liste.value(m_aktuelleZeile, QString::fromLatin1(feld)) : QVariant(); };
    m_name->setText(wert("NAME").toString());
    m_tel->setText(wert("TEL").toString());
    // The placeholder blank of a new note is emptied for typing (it is stored again when left empty).
    const QString betreff = wert("BETREFF").toString();
    m_betreff->setText(betreff == QLatin1String(" ") ? QString() : betreff);
    m_notiz->setPlainText(wert("NOTIZ").toString());
    m_erledigt->setChecked(wert("STATUS").toInt() == 4);
    const QVariant prio = wert("PRIORITAET");
    m_prioritaet->setCurrentIndex(prio.isNull() ? -1 : prio.toInt());
    const QVariant typ = wert("TYP");
    m_richtung->setText(typ.isNull() ? QString() : TelefonieRegeln::RichtungsText(wert("DATUM").toDateTime(), typ.toInt()));
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_tel), static_cast<QWidget*>(m_betreff),
                       static_cast<QWidget*>(m_notiz), static_cast<QWidget*>(m_erledigt), static_cast<QWidget*>(m_prioritaet)})
        w->setEnabled(da);
    m_geaendert = false;
    m_laedt = false;
}

void TAnrufListeForm::bewegen(int zeile)
{
    const int n = m_liste.isOpen() ? m_liste.recordCount() : 0;
    if (zeile < 0 || zeile >= n) {
        // back to where the detail panel stands
        m_laedt = true;
        if (m_aktuelleZeile >= 0)
            m_tabelle->setCurrentCell(m_aktuelleZeile, SpZeit);
        m_laedt = false;
        return;
    }
    const int ziel = m_liste.value(zeile, QStringLiteral("ID")).toInt();
    if (m_geaendert) {
        if (!AnrufSpeichern()) {
            bewegen(-1);
            return;
        }
        listeZeigen(ziel);
        return;
    }
    m_aktuelleZeile = zeile;
    m_laedt = true;
    m_tabelle->setCurrentCell(zeile, SpZeit);
    m_laedt = false;
    detailZeigen();
}

void TAnrufListeForm::btnTelWaehlenClick()
{
    const QString tel = m_tel->text();
    if (tel.trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte zuerst eine Tel-Nr. eingeben."), MsgKind::Information);
        return;
    }
    if (waehlen)
        waehlen(tel, m_name->text());
}

void TAnrufListeForm::loeschen()
{
    const int id = aktuelleId();
    if (id <= 0)
        return;
    if (MsgDlg(CrmListenBefehle::loeschFrage(CrmVars::Anruf, 0, m_betreff->text()), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int n = m_liste.recordCount();
    const int nachbar = m_aktuelleZeile + 1 < n ? m_aktuelleZeile + 1 : m_aktuelleZeile - 1;
    const int naechste = nachbar >= 0 ? m_liste.value(nachbar, QStringLiteral("ID")).toInt() : -1;
    try {
        UnitOfWork uow(m_db);
        CrmListenBefehle::loeschen(m_db, CrmVars::Anruf, id);
        uow.commit();
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    crmVars().AnrufeNeuLaden = true;
    crmVars().UeberblickNeuLaden = true;
    m_geaendert = false;
    listeZeigen(naechste);
}

void TAnrufListeForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Leaving the window keeps the note.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        AnrufSpeichern();
}

void TAnrufListeForm::closeEvent(QCloseEvent* e)
{
    // A note that could not be saved keeps the window open.
    if (!AnrufSpeichern()) {
        e->ignore();
        return;
    }
    TVars::SaveFormPos(QStringLiteral("TAnrufListeForm"), this);
    // The next call opens the list anew, with the period of its day.
    m_liste.close();
    m_laedt = true;
    m_tabelle->setRowCount(0);
    m_laedt = false;
    m_aktuelleZeile = -1;
    detailZeigen();
    e->accept();
}

}
