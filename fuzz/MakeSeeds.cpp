// Writes the seed corpus of every fuzz target into the folder named by the first argument,
// one sub-folder per target, with the program's own writers: the settings and records
// files that a save leaves, a folder list as the library writes it, jukebox files, MP3
// files with tags, and the bytes of the organizer's requests as the wire sends them.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "explorer/FolderBuilder.h"
#include "explorer/JukeBoxFile.h"
#include "library/clsINI.h"
#include "platform/Windows1252.h"
#include "startup/App.h"
#include "tags/ID3v1Tag.h"
#include "tags/MP3TagEditor.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerWire.h"

namespace {

// Has to be set before the first call of Seed, and must end with "/", because Seed joins the
// target's name straight onto it: with the argument "corpus", the first seed lands in
// corpus/settings_fuzz/new.
std::string Output;

// The target's folder is made on demand, and one that already exists is no error. Any other
// failure to make it throws, and since nothing here catches that, the run ends.
void Seed(const std::string& target, const std::string& name, std::string_view bytes) {
    const std::string folder = Output + target + "/";
    std::filesystem::create_directories(folder);
    Fuzz::WriteFile(folder + name, bytes);
}

void SettingsSeeds() {
    clsINI settings(Fuzz::WorkFolder());
    const std::string path = Fuzz::WorkFolder() + "seed.ini";
    settings.CreateNewIniFile(path);
    // Read back before the setters below run, so this seed holds the file just as CreateNewIniFile
    // left it; the later save goes to the same path.
    Seed("settings_fuzz", "new", Fuzz::ReadFile(path));
    settings.NumerOfRecordsInTheMain(5000);
    settings.LocOfWinAmpExe("/usr/bin/ovplayer");
    // Three different paths, as many as the settings have getters for saved jukeboxes: the last,
    // the second to last and the third to last.
    settings.LocOfLastSavedJukeBox("/home/listener/Rock.juk");
    settings.LocOfLastSavedJukeBox("/home/listener/Jazz und Blues ÄÖÜ.juk");
    settings.LocOfLastSavedJukeBox("/home/listener/Ünterwegs.juk");
    settings.IsThereAPicture(1);
    settings.IsItTiled(-1);
    settings.PictureLocation("/home/listener/Pictures/wall.jpg");
    settings.Save(path);
    Seed("settings_fuzz", "used", Fuzz::ReadFile(path));
}

// Rows count from 1. The remainders vary the cells independently: row 4 gets folder "Artist 1",
// name "Lied Ü 4.mp3", Present "0" and Rank 6. Rank stays within 2 to 7, and only every fourth row
// is marked absent, so of the three sizes used only the library of 12 has absent rows.
void FillLibrary(clsMain& library, int rows, const std::string& folderPrefix) {
    for (int row = 1; row <= rows; ++row) {
        library.Mp3Info(Directory, row, folderPrefix + "Artist " + std::to_string(row % 3) + "/");
        library.Mp3Info(FileName, row, (row % 2 ? "Song " : "Lied Ü ") + std::to_string(row) + ".mp3");
        library.Mp3Info(Present, row, row % 4 ? "1" : "0");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, std::to_string(2 + row % 6));
    }
}

void LibrarySeeds() {
    for (const int rows : {1, 3, 12}) {
        App app(Fuzz::WorkFolder());
        app.Settings.LocOfGroupingDir(Fuzz::WorkFolder());
        app.Settings.FileContainingTargetDirectories(Fuzz::WorkFolder() + "folders.lmz");
        FillLibrary(app.Library, rows, "/home/listener/Music/");
        // The save has to come before the read, since the seed is the file the save leaves in the
        // work folder. Each round takes its copy before the next one saves there again.
        app.Library.Save();
        Seed("records_file_fuzz", std::to_string(rows) + "-records", Fuzz::ReadFile(app.Library.RecordsFilePath()));

        // The folder list names folders of the fuzz target's work folder ("@/").
        App lister(Fuzz::WorkFolder());
        lister.Settings.LocOfGroupingDir(Fuzz::WorkFolder());
        lister.Settings.FileContainingTargetDirectories(Fuzz::WorkFolder() + "folders.lmz");
        for (int row = 1; row <= rows; ++row) {
            // Rows 1, 2 and 3 give Music, Other and Music/sub, the folders that folder_list_fuzz
            // fills with songs, and later rows repeat them. The "@/" goes into the seed as it
            // stands; the target puts its own work folder in its place.
            lister.Library.Mp3Info(Directory, row, row % 3 == 0 ? "@/Music/sub/" : row % 2 ? "@/Music/" : "@/Other/");
            lister.Library.Mp3Info(FileName, row, "x" + std::to_string(row) + ".mp3");
            lister.Library.Mp3Info(RecordNumber, row, std::to_string(row));
        }
        lister.Library.WriteOutMp3DirectoryLocations();
        Seed("folder_list_fuzz", std::to_string(rows) + "-folders", Fuzz::ReadFile(Fuzz::WorkFolder() + "folders.lmz"));
    }
}

std::unique_ptr<Folder> SongFolder(const std::string& text, int songs) {
    auto folder = std::make_unique<Folder>(text, 0, 1);
    std::vector<SongItem>& list = FolderBuilder::SongsToAppendTo(*folder, static_cast<std::size_t>(songs));
    for (int k = 0; k < songs; ++k) {
        SongItem& song = list.emplace_back();
        song.Text = "Song " + std::to_string(k) + " – Ärger";
        song.Key = std::to_string(k + 1);
        song.Image = song.SelectedImage = 2 + k % 6;
    }
    return folder;
}

void JukeBoxSeeds() {
    std::vector<std::vector<std::unique_ptr<Folder>>> trees(3);
    trees[1].push_back(SongFolder("Rock", 2));
    trees[2].push_back(SongFolder("Artist", 0));
    Folder& artist = *trees[2].back();
    Folder& a = FolderBuilder::AppendChild(artist, SongFolder("A", 3));
    FolderBuilder::AppendChild(a, SongFolder("ABBA", 1));
    FolderBuilder::AppendChild(artist, SongFolder("B", 0));
    trees[2].push_back(SongFolder("Genre", 1));
    for (std::size_t k = 0; k < trees.size(); ++k) {
        const std::string bytes = JukeBoxFile::Bytes(trees[k]);
        Seed("jukebox_file_fuzz", "tree-" + std::to_string(k), bytes);
        Seed("jukebox_payload_fuzz", "tree-" + std::to_string(k),
             std::string_view(bytes).substr(JukeBoxFile::HeaderSize));
    }
}

void TagSeeds() {
    const std::string path = Fuzz::WorkFolder() + "seed.mp3";
    // No "TAG" marker occurs in these bytes, so the file counts as untagged, and it is long enough
    // to leave audio before a tag.
    const std::string audio(600, '\xFB');
    Fuzz::WriteFile(path, audio);
    Seed("tag_block_fuzz", "no-tag", audio);
    MP3TagEditor editor;
    editor.LoadMP3(path);
    editor.Title("Hotel California");
    editor.Artist("Eagles");
    editor.Album("Hotel California");
    editor.Year("1976");
    // Every character here has a single byte in Windows-1252, including the dash and the curly
    // quotes.
    editor.Comment("Ärger über ½ – “quoted”");
    editor.Genra(17);
    editor.SaveMP3();
    Seed("tag_block_fuzz", "tag", Fuzz::ReadFile(path));
    editor.LoadMP3(path);
    // 53 characters for a field of 30 bytes. The file loaded here already has the tag saved above.
    editor.Title("A title far longer than the thirty bytes of the field");
    editor.SaveMP3();
    Seed("tag_block_fuzz", "long-title", Fuzz::ReadFile(path));
    // Emptying the file first leaves a file with no audio before its tag, which tag_block_fuzz
    // treats as one without a tag.
    Fuzz::WriteFile(path, "");
    editor.LoadMP3(path);
    editor.Artist("Only a tag");
    editor.SaveMP3();
    Seed("tag_block_fuzz", "tag-only", Fuzz::ReadFile(path));
}

// ID3v2 tags as taggers write them: frames of text in each encoding, a genre in each form,
// and an ID3v1 tag behind the audio.
void SongTagSeeds() {
    const auto synchsafe = [](std::size_t n) {
        return std::string{static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
                           static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
    };
    const auto frame = [&](int version, const std::string& id, const std::string& body) {
        const std::size_t n = body.size();
        const std::string size = version == 4 ? synchsafe(n)
                                              : std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                                            static_cast<char>(n >> 8), static_cast<char>(n)};
        return id + size + std::string(2, '\0') + body;
    };
    const auto tag = [&](int version, const std::string& frames) {
        return std::string("ID3") + static_cast<char>(version) + std::string(2, '\0') + synchsafe(frames.size() + 64) +
               frames + std::string(64, '\0');
    };
    const std::string audio(400, '\xFF');
    const std::string id3v1 = ID3v1Tag::Bytes(ID3v1Tag::Fields{std::string(30, ' '), "Old Name" + std::string(22, ' '),
                                                               std::string(30, ' '), "1976", std::string(30, ' '), 13});
    Seed("song_tags_fuzz", "v23-latin1",
         tag(3, frame(3, "TPE1", std::string("\0Queen", 6)) +
                    frame(3, "TYER",
                          std::string("\0"
                                      "1975",
                                      5)) +
                    frame(3, "TCON", std::string("\0(17)Rock", 9))) +
             audio + id3v1);
    Seed("song_tags_fuzz", "v24-utf8",
         tag(4, frame(4, "TPE1", "\x03Bj\xC3\xB6rk") +
                    frame(4, "TDRC",
                          "\x03"
                          "1997-06-01") +
                    frame(4, "TCON",
                          "\x03"
                          "17")) +
             audio);
    Seed("song_tags_fuzz", "v23-utf16",
         tag(3, frame(3, "TPE1",
                      std::string("\x01\xFF\xFE"
                                  "A\0b\0",
                                  7))) +
             audio + id3v1);
    Seed("song_tags_fuzz", "v1-only", audio + id3v1);
    // What the frame-by-frame reading must walk as TagLib walks it: a picture before the
    // text, a 2.3 tag unsynchronised as a whole, a 2.4 frame unsynchronised by itself, an
    // extended header, a footer, a 2.3 year with its day, sizes past 127, and 2.2 frames.
    const std::string picture =
        frame(3, "APIC", std::string("\0image/jpeg\0\3\0\xFF\xD8\xFF\xE0", 17) + std::string(300, 'p'));
    Seed("song_tags_fuzz", "v23-picture-first",
         tag(3, picture + frame(3, "TPE1", std::string("\0Pictured", 9)) + frame(3, "TCON", std::string("\0Jazz", 5))));
    std::string unsynchronised = tag(3, frame(3, "TPE1", std::string("\0Ha\xFF\0", 5)) + frame(3, "TYER",
                                                                                               std::string("\0"
                                                                                                           "1982",
                                                                                                           5)));
    unsynchronised[5] = '\x80';
    Seed("song_tags_fuzz", "v23-unsynchronised", unsynchronised);
    std::string unsynchronisedFrame = frame(4, "TPE1", std::string("\0Ha\xFF\0", 5));
    unsynchronisedFrame[9] = '\x02';
    Seed("song_tags_fuzz", "v24-unsynchronised-frame",
         tag(4, unsynchronisedFrame + frame(4, "TDRC",
                                            "\x03"
                                            "2001")));
    std::string extended = tag(4, synchsafe(6) + std::string("\x01\0", 2) +
                                      frame(4, "TPE1",
                                            "\x03"
                                            "Extended"));
    extended[5] = '\x40';
    Seed("song_tags_fuzz", "v24-extended", extended);
    std::string footer = "ID3\x04" + std::string(1, '\0') + "\x10" + synchsafe(20) +
                         frame(4, "TPE1",
                               "\x03"
                               "Foot"
                               "er") +
                         "3DI\x04" + std::string(1, '\0') + "\x10" + synchsafe(20);
    Seed("song_tags_fuzz", "v24-footer", footer);
    Seed("song_tags_fuzz", "v23-year-and-day",
         tag(3, frame(3, "TYER",
                      std::string("\0"
                                  "1999",
                                  5)) +
                    frame(3, "TDAT",
                          std::string("\0"
                                      "0105",
                                      5))));
    Seed("song_tags_fuzz", "v24-long-frames",
         tag(4, frame(4, "COMM",
                      "\x03"
                      "eng" +
                          std::string(200, 'c')) +
                    frame(4, "TPE1", "\x03" + std::string(150, 'a')) +
                    frame(4, "TCON",
                          "\x03"
                          "Rock")));
    // What the walk reads as mutagen does, where TagLib does not: an empty frame first (as
    // iTunes writes it), a frame of an invalid name, a grouped frame, an invalid encoding,
    // and compressed frames of 2.3 and 2.4 (the artist "Squeezed").
    const auto flagged = [](std::string frame, char flags) {
        frame[9] = flags;
        return frame;
    };
    const std::string squeezed("\x78\xDA\x63\x08\x2E\x2C\x4D\x4D\xAD\x4A\x4D\x01\x00\x0E\x9F\x03\x47", 17);
    Seed("song_tags_fuzz", "v23-empty-frame-first",
         tag(3, frame(3, "TENC", "") + frame(3, "TPE1", std::string("\0Tuned", 6))));
    Seed("song_tags_fuzz", "v23-invalid-name",
         tag(3, frame(3, "tpe1", std::string("\0Lower", 6)) + frame(3, "TPE1", std::string("\0Upper", 6))));
    Seed("song_tags_fuzz", "v24-grouped", tag(4, flagged(frame(4, "TPE1", "\x01\x03Grouped"), '\x40')));
    Seed("song_tags_fuzz", "v24-invalid-encoding", tag(4, frame(4, "TPE1", "\x05Nobody")));
    Seed("song_tags_fuzz", "v23-compressed",
         tag(3, flagged(frame(3, "TPE1", std::string("\0\0\0\x09", 4) + squeezed), '\x80')));
    Seed("song_tags_fuzz", "v24-compressed",
         tag(4, flagged(frame(4, "TPE1", std::string("\0\0\0\x09", 4) + squeezed), '\x09')));
    const auto frame22 = [](const std::string& id, const std::string& body) {
        return id + std::string{'\0', '\0', static_cast<char>(body.size())} + body;
    };
    Seed("song_tags_fuzz", "v22",
         "ID3\x02" + std::string(2, '\0') + synchsafe(40) + frame22("TP1", std::string("\0Old Timer", 10)) +
             frame22("TYE", std::string("\0"
                                        "1982",
                                        5)) +
             frame22("TCO", std::string("\0(17)", 5)) + std::string(10, '\0'));
}

// MPEG-1 layer III frames of silence (48 kHz, 128 kbit/s, 384 bytes each), as encoders
// write them, with and without the encoder's Info frame in front.
void Mp3DurationSeeds() {
    std::string frame(384, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x94';
    std::string frames;
    for (int k = 0; k < 40; ++k) frames += frame;
    Seed("mp3_duration_fuzz", "frames", frames);
    std::string info = frame;
    info.replace(36, 12, std::string("Info\0\0\0\x03\0\0\0\x28", 12));
    info.append(std::string("\0\0\x3c\x00", 4));
    info.resize(384);
    Seed("mp3_duration_fuzz", "info-frame", info + frames);
    Seed("mp3_duration_fuzz", "stray-bytes",
         "junk" + frames.substr(0, 2000) + "\xFF\xFF" + frames.substr(2000) + "TAG");
    Seed("mp3_duration_fuzz", "tag-and-frames",
         std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(16, '\0') + frames);
    Seed("mp3_duration_fuzz", "frame-far-in", std::string(60000, '\xFF') + frame);
    Seed("mp3_duration_fuzz", "picture", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(5000, '\x7F'));
}

void MountTableSeeds() {
    // The doubled backslash puts \040 in the table, the kernel's escape for a blank in a mount
    // point. /mnt/music is mounted twice, which tests the rule that each root is listed once.
    Seed("mount_table_fuzz", "typical",
         "/dev/sda1 / ext4 rw,relatime 0 0\n"
         "proc /proc proc rw,nosuid 0 0\n"
         "/dev/sdb1 /media/listener/USB\\040Stick vfat rw 0 0\n"
         "server:/export /mnt/music nfs4 rw 0 0\n"
         "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
         "tmpfs /mnt/music tmpfs rw 0 0\n");
    // Where this file can't be opened the loop reads nothing and no seed is written. The content
    // differs from machine to machine.
    std::ifstream machine("/proc/self/mounts");
    std::string line, table;
    while (std::getline(machine, line)) table += line + "\n";
    if (!table.empty()) Seed("mount_table_fuzz", "machine", table);
}

void TextSeeds() {
    Seed("text_codec_fuzz", "utf8", "Hotel California ÄÖÜ äöü ß € – “” ½ İ ǅ 日本 🎵");
    Seed("text_codec_fuzz", "1252", EncodeWindows1252("Ärger über ½ – “quoted” €"));
    Seed("text_codec_fuzz", "broken",
         std::string("\xC3\x28 \xE2\x82 \xF0\x9F\x8E \xED\xA0\x80 \xC0\xAF  trailing  ", 28));
}

void PlayerSeeds() {
    const auto request = [](std::int32_t message, std::int32_t wParam, std::int32_t lParam, std::uint32_t kind = 0,
                            std::string data = "") {
        PlayerRequest r;
        r.Message = message;
        r.WParam = wParam;
        r.LParam = lParam;
        r.DataKind = kind;
        r.Data = std::move(data);
        return r;
    };
    using namespace PlayerWire;
    const auto add = [&](const std::string& name) {
        return request(CopyDataMessage, 0, 0, PlayerCopyDataAddFile, name + '\0');
    };
    const auto ask = [&](std::int32_t code, std::int32_t argument = 0) { return request(UserMessage, argument, code); };
    const auto command = [&](std::int32_t id) { return request(CommandMessage, id, 0); };
    const std::vector<std::pair<std::string, std::vector<PlayerRequest>>> sessions = {
        {"version", {ask(PlayerRequestVersion), ask(PlayerRequestStatus)}},
        {"play",
         {ask(PlayerRequestClearPlaylist), add("silent.mp3"), add("short.mp3"), command(PlayerCommandPlay),
          ask(PlayerRequestStatus), ask(PlayerRequestPositionOrLength, 0), ask(PlayerRequestPositionOrLength, 1),
          ask(PlayerRequestSeek, 500), command(PlayerCommandNext), ask(PlayerRequestListPosition),
          command(PlayerCommandPause), command(PlayerCommandPrevious), command(PlayerCommandStop)}},
        {"broken-songs",
         {add("empty.mp3"), add("text.mp3"), add("folder.mp3"), add("missing.mp3"), command(PlayerCommandPlay),
          ask(PlayerRequestStatus), ask(PlayerRequestListLength), command(PlayerCommandStopAfterCurrent)}},
        {"levels",
         {ask(PlayerRequestSetVolume, 100), ask(PlayerRequestSetVolume, PlayerQueryCurrentValue),
          ask(PlayerRequestSetPanning, 200), ask(PlayerRequestSetPanning, PlayerQueryCurrentValue)}},
        {"close", {ask(PlayerRequestStatus), command(PlayerCommandClose), ask(PlayerRequestStatus)}},
    };
    for (const auto& [name, requests] : sessions) {
        std::string bytes;
        for (const PlayerRequest& r : requests) bytes += EncodePlayerRequest(r);
        Seed("player_request_fuzz", name, bytes);
    }
}

void HandOverSeeds() {
    const auto framed = [](const std::string& message) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(message.size()) >> shift) & 0xFF));
        return bytes + message;
    };
    Seed("hand_over_fuzz", "file", framed("/home/someone/music/caf\xc3\xa9 mix.juk"));
    Seed("hand_over_fuzz", "none", framed(""));
    Seed("hand_over_fuzz", "half", framed("/a.juk").substr(0, 7));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT-FOLDER\n");
        return 2;
    }
    Output = std::string(argv[1]) + "/";
    SettingsSeeds();
    LibrarySeeds();
    JukeBoxSeeds();
    TagSeeds();
    SongTagSeeds();
    Mp3DurationSeeds();
    MountTableSeeds();
    TextSeeds();
    PlayerSeeds();
    HandOverSeeds();
    return 0;
}
