#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/TxDokument.h"
#include "correspondence/ui/TX.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QLayout>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
QToolButton* emailKnopf(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
}

TEMailDatenDlg::TEMailDatenDlg(Database& db, QWidget* parent)
    : TVersandDlg(db, QStringLiteral("TEMailDatenDlg"), QStringLiteral("EMail an folgende Empfänger senden:"), parent)
{
    setObjectName(QStringLiteral("EMailDatenDlg"));
    setWindowTitle(QStringLiteral("E-Mail"));
    liste()->setObjectName(QStringLiteral("ListBoxEmails"));

    // Templates, placeholders and the editing commands beside "&Senden".
    QToolButton* vorlage = emailKnopf(this, QStringLiteral("Vorlage"), QStringLiteral("dxBarButtonVorlageLoad"));
    vorlage->setPopupMode(QToolButton::InstantPopup);
    auto* vm = new QMenu(vorlage);
    m_vorlagenMenue = vm->addMenu(QStringLiteral("Vorlagen"));
    m_vorlagenMenue->setObjectName(QStringLiteral("dxBarListItemEmailVorlagen"));
    vm->addAction(QStringLiteral("Vorlage speichern"), this, &TEMailDatenDlg::vorlageSpeichern);
    vm->addAction(QStringLiteral("Vorlage löschen"), this, &TEMailDatenDlg::vorlageLoeschen);
    vorlage->setMenu(vm);
    QToolButton* platz = emailKnopf(this, QStringLiteral("Platzhalter einfügen"), QStringLiteral("dxBarSubItemPlatzhalter"));
    platz->setPopupMode(QToolButton::InstantPopup);
    auto* pm = new QMenu(platz);
    pm->addAction(QStringLiteral("Name"), this, [this] { PlatzhalterEinfuegen(Platzhalter::Name); });
    pm->addAction(QStringLiteral("Briefanrede"), this, [this] { PlatzhalterEinfuegen(Platzhalter::Briefanrede); });
    platz->setMenu(pm);
    leiste()->addWidget(vorlage);
    leiste()->addWidget(platz);
    const std::pair<const char*, const char*> befehle[] = {{"Löschen", "Ctrl+Del"}, {"Einfügen", "Ctrl+V"}, {"Ausschneiden", "Ctrl+X"},
                                                           {"Kopieren", "Ctrl+C"}, {"Alles markieren", "Ctrl+A"}};
    const char* namen[] = {"dxBarButtonLoeschen", "dxBarButtonEinfuegen", "dxBarButtonCut", "dxBarButtonCopy", "dxBarButtonAllesMarkieren"};
    for (int i = 0; i < 5; ++i) {
        QToolButton* b = emailKnopf(this, QString::fromUtf8(befehle[i].first), QString::fromLatin1(namen[i]));
        leiste()->addWidget(b);
        if (i == 2)
            m_cut = b;
        if (i == 3)
            m_copy = b;
        auto* kurz = new QShortcut(QKeySequence(QString::fromLatin1(befehle[i].second)), this);
        auto ausfuehren = [this, i] {
            switch (i) {
            case 0: loeschenClick(); break;
            case 1: m_tx->Paste(); break;
            case 2: m_tx->Cut(); break;
            case 3: m_tx->Copy(); break;
            default: allesMarkieren(); break;
            }
        };
        connect(b, &QToolButton::clicked, this, ausfuehren);
        connect(kurz, &QShortcut::activated, this, ausfuehren);
    }
    leiste()->addStretch(1);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Betreff:"), this));
    m_betreff = new QComboBox(this);
    m_betreff->setObjectName(QStringLiteral("cxComboBoxBetreff"));
    m_betreff->setEditable(true);
    m_betreff->setInsertPolicy(QComboBox::NoInsert);
    m_betreff->addItems(EMailVorlagen::betreffe(m_db));
    m_betreff->setCurrentIndex(-1);
    m_betreff->setEditText({});
    zeile->addWidget(m_betreff, 1);
    inhalt()->addLayout(zeile);
    m_tx = new TX(this);
    m_tx->setObjectName(QStringLiteral("TXEMail"));
    inhalt()->addWidget(m_tx, 1);
    connect(m_tx, &TX::PosChange, this, &TEMailDatenDlg::auswahlGeaendert);
    auswahlGeaendert();

    if (Vars && Vars->EMailMoeglich) {
        absender()->addItem(Vars->AbsenderName() + QStringLiteral(" <") + TVarsRoutines::MailAddrOnly(Vars->VerwMail) + u'>');
        absender()->setCurrentIndex(0);
    }
    ordnerWiederherstellen(QStringLiteral("Voreinstellungen"), QStringLiteral("EMAILSEND_ARCHIV"), QStringLiteral("EMAILSEND_ARCHIV_NR"));

    nameFragen = [this](QString& name) {
        QInputDialog box(this);
        box.setWindowTitle(QStringLiteral("EMail Vorlage"));
        box.setLabelText(QStringLiteral("Name: "));
        box.setTextValue(name);
        if (box.exec() != QDialog::Accepted)
            return false;
        name = box.textValue();
        return true;
    };
}

TEMailDatenDlg::~TEMailDatenDlg()
{
    ordnerMerken(QStringLiteral("Voreinstellungen"), QStringLiteral("EMAILSEND_ARCHIV"), QStringLiteral("EMAILSEND_ARCHIV_NR"));
}

void TEMailDatenDlg::setEmpfaengerArt(int empfaengerArt)
{
    m_art = EMailVorlagen::art(empfaengerArt);
}

QString TEMailDatenDlg::betreff() const
{
    return m_betreff->currentText();
}

void TEMailDatenDlg::setBetreff(const QString& betreff)
{
    m_betreff->setEditText(betreff);
}

void TEMailDatenDlg::setVorgabe(const QString& betreff, const QString& text)
{
    m_vorgabeBetreff = betreff;
    m_vorgabeText = text;
}

void TEMailDatenDlg::showEvent(QShowEvent* e)
{
    if (m_ersteAnzeige) {
        m_ersteAnzeige = false;
        m_vorlagen = EMailVorlagen::liste(m_db, m_art);
        const int letzte = EMailVorlagen::zuletzt(m_art);
        m_vorlage = -1;
        for (int i = 0; i < m_vorlagen.size(); ++i)
            if (m_vorlagen[i].nr == letzte)
                m_vorlage = i;
        if (letzte != -1)
            vorlageLaden(letzte);
        if (m_vorlage < 0 && !m_vorgabeBetreff.isEmpty() && betreff().trimmed().isEmpty()) {
            setBetreff(m_vorgabeBetreff);
            m_tx->setSelStart(0);
            m_tx->FieldInsert(QStringLiteral("«Briefanrede»"), EMailVorlagen::briefanredeNummer(m_art));
            m_tx->tippen(m_vorgabeText);
        }
        vorlagenMenueFuellen();
        // The recipients' box keeps the stored height while the body keeps 60 pixels.
        const int hoehe = IniFile(TVarsRoutines::DomvIniFileName()).readInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("EMAILSEND_SPLITTER"), 200);
        if (layout())
            layout()->activate();
        if (hoehe < height() - 60) {
            const QList<int> jetzt = teiler()->sizes();
            const int gesamt = jetzt.value(0) + jetzt.value(1);
            teiler()->setSizes({std::max(0, gesamt - hoehe), hoehe});
        }
        m_betreff->setFocus();
    } else {
        m_tx->setFocus();
        m_tx->setSelStart(0);
    }
    m_tx->setFontName(QStringLiteral("Arial"));
    m_tx->setFontSize(10);
    TVersandDlg::showEvent(e);
}

void TEMailDatenDlg::vorlageLaden(int nr)
{
    QString b;
    TxDokument doc;
    if (!EMailVorlagen::laden(m_db, nr, b, doc))
        return;
    m_tx->dokument().tauschen(doc);
    m_tx->Refresh();
    m_tx->setSelStart(0);
    setBetreff(b);
}

void TEMailDatenDlg::vorlagenMenueFuellen()
{
    m_vorlagenMenue->clear();
    for (int i = 0; i < m_vorlagen.size(); ++i) {
        QAction* a = m_vorlagenMenue->addAction(m_vorlagen[i].name, this, [this, i] { vorlageWaehlen(i); });
        a->setCheckable(true);
        a->setChecked(i == m_vorlage);
    }
}

void TEMailDatenDlg::vorlageWaehlen(int index)
{
    if (index < 0 || index >= m_vorlagen.size())
        return;
    m_vorlage = index;
    vorlageLaden(m_vorlagen[index].nr);
    EMailVorlagen::setZuletzt(m_art, m_vorlagen[index].nr);
    vorlagenMenueFuellen();
}

void TEMailDatenDlg::vorlageSpeichern()
{
    QString name = m_vorlage >= 0 ? m_vorlagen[m_vorlage].name : QStringLiteral("unbenannt");
    if (!nameFragen || !nameFragen(name)) {
        // The next dialog opens without template.
        EMailVorlagen::setZuletzt(m_art, 0);
        return;
    }
    if (name.trimmed().isEmpty())
        name = QStringLiteral("unbenannt");
    const int nr = EMailVorlagen::speichern(m_db, m_art, name, betreff(), m_tx->dokument());
    m_vorlagen = EMailVorlagen::liste(m_db, m_art);
    for (int i = 0; i < m_vorlagen.size(); ++i)
        if (m_vorlagen[i].nr == nr)
            m_vorlage = i;
    if (m_betreff->findText(betreff()) < 0 && !betreff().isEmpty()) {
        const QString b = betreff();
        m_betreff->addItem(b);
        m_betreff->setEditText(b);
    }
    vorlagenMenueFuellen();
    EMailVorlagen::setZuletzt(m_art, nr);
}

void TEMailDatenDlg::vorlageLoeschen()
{
    if (m_vorlagen.isEmpty()) {
        MsgDlg(QStringLiteral("Noch keine Vorlage gespeichert."), MsgKind::Information);
        return;
    }
    if (m_vorlage < 0) {
        MsgDlg(QStringLiteral("Keine Vorlage ausgewählt."), MsgKind::Information);
        return;
    }
    EMailVorlagen::loeschen(m_db, m_vorlagen[m_vorlage].nr);
    m_vorlagen.removeAt(m_vorlage);
    m_vorlage = m_vorlagen.isEmpty() ? -1 : 0;
    vorlagenMenueFuellen();
}

void TEMailDatenDlg::PlatzhalterEinfuegen(Platzhalter welcher)
{
    // Inside a placeholder, not right behind one: placeholders may follow each other.
    if (TxDokument::feldInnen(m_tx->dokument().teil(m_tx->aktiverTeil()), m_tx->SelStart()) != 0) {
        MsgDlg(QStringLiteral("Der Cursor befindet sich innerhalb eines Datenfeldes. Bitte zuerst das Datenfeld verlassen "
                              "(Pfeiltasten Links/rechts)."),
               MsgKind::Information);
        return;
    }
    if (welcher == Platzhalter::Briefanrede)
        m_tx->FieldInsert(QStringLiteral("«Briefanrede»"), EMailVorlagen::briefanredeNummer(m_art));
    else
        m_tx->FieldInsert(QStringLiteral("«Name»"), EMailVorlagen::nameNummer(m_art));
    // The caret behind the placeholder, no blank of its own: "«Briefanrede»,"
    // never reads "Sehr geehrte Frau Berger ,".
    m_tx->setFocus();
}

void TEMailDatenDlg::loeschenClick()
{
    if (m_tx->SelLength() == 0) {
        if (m_tx->FieldAtInputPos() != 0)
            m_tx->FieldDelete();
        return;
    }
    const int von = m_tx->SelStart();
    const int bis = von + m_tx->SelLength();
    for (const TxDokument::Feld& f : m_tx->Fields()) {
        const int s = m_tx->FieldStart(f.id);
        const int e = m_tx->FieldEnd(f.id);
        if (s >= 0 && s < bis && e > von) {
            MsgDlg(QStringLiteral("Ein Platzhalter befindet sich innerhalb des markierten Texts.\rKlicken Sie zuerst den "
                                  "Platzhalter an und löschen Sie diesen."),
                   MsgKind::Information);
            return;
        }
    }
    m_tx->Delete();
}

void TEMailDatenDlg::allesMarkieren()
{
    m_tx->setSelStart(0);
    m_tx->setSelLength(int(m_tx->Text().size()));
    auswahlGeaendert();
}

void TEMailDatenDlg::auswahlGeaendert()
{
    m_cut->setEnabled(m_tx->CanCopy());
    m_copy->setEnabled(m_tx->CanCopy());
}

QString TEMailDatenDlg::entfernenVerweigert(int index) const
{
    if (index == 0)
        return QStringLiteral("Der automatisch generierte Anhang (z.B. Brief oder Abrechnung kann nicht gelöscht werden.");
    return {};
}

QString TEMailDatenDlg::ohneAbsenderText() const
{
    return QStringLiteral("Senden nicht möglich. Bitte auf Abbruch klicken und in den Stammdaten des Verwalters das E-Mail Konto "
                          "zum Versenden von E-Mails konfigurieren.");
}

QString TEMailDatenDlg::adresse(const QString& eintrag) const
{
    const QString a = TVarsRoutines::MailAddrOnly(eintrag.section(u'\t', 0, 0)).trimmed();
    return a.contains(u'@') ? a : QString();
}

QString TEMailDatenDlg::ohneAdresseText(const QString& eintrag) const
{
    return QStringLiteral("Senden nicht möglich. Der Empfänger \"%1\" hat keine gültige E-Mail Adresse. Bitte entfernen Sie ihn aus "
                          "der Auswahl oder ergänzen Sie die Adresse in seinen Stammdaten.")
        .arg(eintrag.section(u'\t', 0, 0).trimmed());
}

void TEMailDatenDlg::uebernehmen(const QStringList& adressen)
{
    EmailAdressen = adressen;
}

}
