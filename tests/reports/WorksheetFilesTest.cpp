// A worksheet's files as a teacher finds them in the folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileIO.h"
#include "WorksheetFiles.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(WorksheetFiles, WritesTheTasksTheirIndexTheSheetAndTheAnswers)
{
    QTemporaryDir dir;
    litrion::WorksheetOptions options;
    options.count = 4;
    const litrion::Worksheet sheet = litrion::makeWorksheet(options);
    ASSERT_EQ(sheet.tasks.size(), 4u);
    const QString folder = dir.filePath(QStringLiteral("сборник/6Б"));
    const QStringList written = litrion::saveWorksheet(sheet, folder);
    // Seven files: the four task files, index.txt and the two PDFs.
    EXPECT_EQ(written.size(), 7);
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k)
        EXPECT_EQ(readWholeFile(QDir(folder).filePath(litrion::worksheetTaskFileName(k))),
            sheet.tasks[k].fileText());
    const std::string index = readWholeFile(QDir(folder).filePath(QStringLiteral("index.txt")));
    // One newline-terminated line per task.
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 4);
    // The first task's file is task-01.ltsk, and a tab follows the name.
    EXPECT_THAT(index, StartsWith("task-01.ltsk\t"));
    EXPECT_THAT(index, HasSubstr(sheet.tasks[3].wording));
    for (const char* pdf : {"worksheet.pdf", "answers.pdf"}) {
        const std::string bytes = readWholeFile(QDir(folder).filePath(QString::fromLatin1(pdf)));
        EXPECT_THAT(bytes, StartsWith("%PDF-")) << pdf;
        EXPECT_THAT(bytes.substr(bytes.size() - 8), HasSubstr("%%EOF")) << pdf;
    }
}

TEST(WorksheetFiles, AFolderThatCannotBeMadeIsSaidInWords)
{
    QTemporaryDir dir;
    // A plain file, so a folder path beneath it cannot be created.
    QFile plain(dir.filePath(QStringLiteral("файл")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    litrion::WorksheetOptions options;
    options.count = 1;
    try {
        // Saving must fail while creating the folder and throw FileError with a readable message.
        litrion::saveWorksheet(litrion::makeWorksheet(options), plain.fileName() + QStringLiteral("/сборник"));
        ADD_FAILURE() << "a folder inside a file";
    } catch (const FileError& error) {
        EXPECT_THAT(error.what(), StartsWith("Не удалось создать папку"));
    }
}

} // namespace
