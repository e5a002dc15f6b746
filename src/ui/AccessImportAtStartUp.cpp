/*
 * Copies an old Access store from the run directory into a new store at start-up, but only when
 * the Access file is there and the new store is not. A progress dialog appears at the first
 * progress report, updates on each report, and closes once the import returns. On success the
 * caller gets a status note with the table and record counts. On failure a warning box is shown
 * first, then the reason is returned as a note flagged true. Nothing is returned when no import is
 * tried.
 */
#include "ui/AccessImportAtStartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <memory>

#include "access/AccessImport.h"

namespace varnhold {
namespace {

const QString kAccessStore = QStringLiteral("data1.mdb");
// Once this file exists, later start-ups skip the import.
const QString kStore = QStringLiteral("data1.db");

// Shows how far the import has come; made at the first report, so that a file that cannot be
// read at all shows no progress.
class ImportProgressDialog {
public:
    explicit ImportProgressDialog(QWidget* parent) : parent_(parent) {}

    void Show(const AccessImportProgress& p) {
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(parent_);
            dialog_->setWindowTitle(QStringLiteral("导入 ") + kAccessStore);
            dialog_->setCancelButton(nullptr);  // all or nothing: it runs to its end
            dialog_->setWindowModality(Qt::ApplicationModal);
            // Zero makes the dialog appear at the first report instead of after Qt's usual delay.
            dialog_->setMinimumDuration(0);
            // Neither closing nor resetting at the maximum keeps the dialog up until Close is
            // called.
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            dialog_->setMinimumWidth(420);
        }
        dialog_->setLabelText(QStringLiteral("正在从 %1 导入旧店的数据，请稍候……\n"
                                             "表：已导入 %2 个，共 %3 个\n"
                                             "记录：已导入 %4 条，共 %5 条")
                                  .arg(kAccessStore)
                                  .arg(p.tablesDone)
                                  .arg(p.tableCount)
                                  .arg(p.rowsDone)
                                  .arg(p.rowCount));
        // Every table counts one step besides its records, so that empty tables move it too.
        dialog_->setMaximum(static_cast<int>(std::max<long long>(1, p.rowCount + p.tableCount)));
        // Example: two tables of 10 rows each give a maximum of 22, and finishing the first table
        // gives a value of 11.
        dialog_->setValue(static_cast<int>(p.rowsDone + p.tablesDone));
        // Lets the dialog repaint between reports while the import is still running.
        QCoreApplication::processEvents();
    }
    void Close() { dialog_.reset(); }

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

std::optional<StatusNote> ImportAccessStoreAtStartUp(const QString& runDirectory, QWidget* parent) {
    const QDir dir(runDirectory);
    const QString source = dir.filePath(kAccessStore);
    const QString store = dir.filePath(kStore);
    // A missing source or an existing store skips the import, so an existing store is never
    // touched.
    if (!QFileInfo(source).isFile() || QFileInfo::exists(store)) return std::nullopt;

    ImportProgressDialog progress(parent);
    const Result<AccessImportSummary> result =
        ImportAccessStore(source, store, ExistingStore::Refuse,
                          [&progress](const AccessImportProgress& p) { progress.Show(p); });
    // Closing here keeps the progress dialog from staying under the warning box.
    progress.Close();
    if (result) {
        return StatusNote{QStringLiteral("提示：已从 %1 导入 %2 个表、%3 条记录。")
                              .arg(kAccessStore)
                              .arg(result->copied.size())
                              .arg(result->RowCount()),
                          false};
    }
    const QString reason =
        QStringLiteral("无法从 %1 导入数据：%2").arg(kAccessStore, result.Reason());
    QMessageBox notice(
        QMessageBox::Warning, QStringLiteral("导入 ") + kAccessStore,
        reason + QStringLiteral("。\n\n%1 没有被改动。程序将使用一个新的空数据库启动。")
                     .arg(kAccessStore),
        QMessageBox::Ok, parent);
    notice.exec();
    // The true flag marks this note as a failure.
    return StatusNote{reason, true};
}

}  // namespace varnhold
