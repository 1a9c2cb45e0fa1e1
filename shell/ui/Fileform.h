#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace domv {

// "Datei öffnen": drive, folder and file lists with a type filter. The caller sets
// the filter, shows it and on OK reads the folder from PathLabel and the file
// name from FileEdit.
class TFileCtrls : public QDialog {
    Q_OBJECT
public:
    explicit TFileCtrls(QWidget* parent = nullptr);

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLabel* PathLabel = nullptr;
    QComboBox* FilterComboBox1 = nullptr;
    QLineEdit* FileEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // "Beschreibung|Maske|Beschreibung|Maske..."
    void setFilter(const QString& filter);
    void setDirectory(const QString& folder);
    QString directory() const { return m_dir; }
    // Applies a path, a mask or both (Enter in FileEdit).
    void applyPathOrMask(const QString& text);

    static TFileCtrls* FileCtrls; // the instance kept for the whole run

    void FileListBox1DblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillFiles();
    void fillDirectories();
    QString m_dir;
    QString m_mask = QStringLiteral("*.doc");
};

}
