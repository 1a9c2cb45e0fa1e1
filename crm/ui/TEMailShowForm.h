// "Nachricht ": one stored e-mail in a window of its own: the header lines, the
// text (plain, or HTML without scripts and without loading anything) and the
// attachments. The caller fills it, shows it modally and carries out the command
// chosen (Aktion).
#pragma once
#include "core/MailStore.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTextBrowser;
class QWidget;

namespace domv {

class TEMailShowForm : public QDialog {
    Q_OBJECT
public:
    enum { Neu = 0, Antworten = 1, Weiterleiten = 3, Loeschen = 4 };

    explicit TEMailShowForm(QWidget* parent = nullptr);

    // The one instance (InitCRM makes it as a child of the CRM window); null before.
    static TEMailShowForm* instanz();
    static TEMailShowForm& erzeugen(QWidget* parent);

    // Shows the message: its header lines, its HTML text when it has one, else
    // the plain text, and its attachments.
    void fuellen(const MailStore::Inhalt& nachricht);
    // The command chosen; meaningful after the window returned OK.
    int Aktion = Neu;
    // The case editor hides "Zuordnen" while it uses the viewer.
    void setZuordnenSichtbar(bool sichtbar);
    // What "Zuordnen" does: the mail page assigns the message it shows to a case.
    void setZuordnen(std::function<void()> aktion) { m_zuordnenAktion = std::move(aktion); }
    int kopfHoehe() const;
    bool zeigtHtml() const;

    // Attachments: the selected ones (the first when none is selected) saved
    // owner-only into a private temporary folder and opened with their program.
    void anhangOeffnen();
    // The selected (alle: every) attachments saved into a folder the user chooses.
    void anhaengeSpeichern(bool alle);
    // The folder attachments are opened from.
    static QString tempOrdner();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void befehl(int aktion);
    bool speichern(int i, const QString& ordner, QString* datei = nullptr);

    MailStore::Inhalt m_nachricht;
    QWidget* m_kopf = nullptr;
    QLabel* m_von = nullptr;
    QLabel* m_betreff = nullptr;
    QLabel* m_an = nullptr;
    QLabel* m_cc = nullptr;
    QLabel* m_bcc = nullptr;
    QLabel* m_datum = nullptr;
    QStackedWidget* m_seiten = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QTextBrowser* m_html = nullptr;
    QListWidget* m_anhaenge = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_zuordnen = nullptr;
    std::function<void()> m_zuordnenAktion;
};

}
