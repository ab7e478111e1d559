// Reference writer and reader for the save graph, built on Mono's BinaryFormatter.
//   NrbfFixture.exe write TEXT_IN DAT_OUT   builds the graph from the line format and serializes it
//   NrbfFixture.exe read DAT_IN             deserializes and prints the graph in the line format
//   NrbfFixture.exe time DAT_IN             the benchmarks' reference: for each line "encode" or
//                                           "decode" on standard input, serializes the file's graph
//                                           or deserializes the file once and prints the seconds
// Line format (one record a line; floats are the 8 hex digits of their IEEE-754 bits):
//   intern                      optional, first: equal identifiers become one shared string object
//   version BITS
//   ad PLAYED_GAMES REMOVED(0|1)
//   audio SOUND_ON MUSIC_ON SOUND_VOLUME_BITS MUSIC_VOLUME_BITS
//   currency NORMAL_CURRENCY_BITS
//   cases CAPACITY|null         the case list; CAPACITY is its array length (>= the count)
//   case CAPACITY|null ID       one case and its skin list, ID a quoted string or null
//   skin AMOUNT ID              one skin of the last case
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public class ADManager {
    [Serializable]
    public struct ClassSaveData {
        public int playedGames;
        public bool removedAdvertisements;
    }
}

public class AudioManager {
    [Serializable]
    public struct ClassSaveData {
        public bool soundOn;
        public bool musicOn;
        public float soundVolume;
        public float musicVolume;
    }
}

public class CaseManager {
    [Serializable]
    public struct ClassSaveData {
        public List<CaseSaveData> casesSaveData;
    }
}

public class CurrencyManager {
    [Serializable]
    public struct ClassSaveData {
        public float normalCurrency;
    }
}

[Serializable]
public class SaveData {
    public float savedVersion;
    public ADManager.ClassSaveData adManagerSaveData;
    public AudioManager.ClassSaveData audioManagerSaveData;
    public CaseManager.ClassSaveData caseManagerSaveData;
    public CurrencyManager.ClassSaveData currencyManagerSaveData;
}

[Serializable]
public class CaseSaveData {
    public string uniqueID;
    public List<SkinSaveData> skins;
}

[Serializable]
public class SkinSaveData {
    public string uniqueID;
    public int amountOwned;
}

// Maps every assembly name to this program, so files written under another module identity read.
sealed class AnyAssemblyBinder : SerializationBinder {
    static readonly Assembly own = typeof(SaveData).Assembly;

    public override Type BindToType(string assemblyName, string typeName) {
        Type type = Resolve(typeName.Trim());
        if (type == null)
            throw new SerializationException("cannot bind type " + typeName + " of " + assemblyName);
        return type;
    }

    // A type name without assembly, or a generic one whose arguments are [[Name, Assembly...]].
    static Type Resolve(string name) {
        int open = name.IndexOf('[');
        if (open > 0 && open + 1 < name.Length && name[open + 1] == '[') {
            Type definition = Resolve(name.Substring(0, open));
            var arguments = new List<Type>();
            int depth = 0, start = -1;
            for (int i = open + 1; i < name.Length; ++i) {
                char c = name[i];
                if (c == '[') {
                    if (depth++ == 0)
                        start = i + 1;
                } else if (c == ']') {
                    if (--depth == 0) {
                        arguments.Add(Resolve(StripAssembly(name.Substring(start, i - start))));
                    } else if (depth < 0) {
                        break;
                    }
                }
            }
            if (definition == null || arguments.Contains(null))
                return null;
            return definition.MakeGenericType(arguments.ToArray());
        }
        return own.GetType(name) ?? typeof(object).Assembly.GetType(name);
    }

    static string StripAssembly(string qualified) {
        int depth = 0;
        for (int i = 0; i < qualified.Length; ++i) {
            char c = qualified[i];
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == ',' && depth == 0)
                return qualified.Substring(0, i).Trim();
        }
        return qualified.Trim();
    }
}

static class Program {
    static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "write") {
                SaveData save = Parse(File.ReadAllLines(args[1], new UTF8Encoding(false, true)));
                using (var stream = new FileStream(args[2], FileMode.Create))
                    new BinaryFormatter().Serialize(stream, save);
                return 0;
            }
            if (args.Length == 2 && args[0] == "read") {
                var formatter = new BinaryFormatter();
                formatter.Binder = new AnyAssemblyBinder();
                object root;
                using (var stream = File.OpenRead(args[1]))
                    root = formatter.Deserialize(stream);
                var save = root as SaveData;
                if (save == null)
                    throw new SerializationException("root is not a SaveData but " + root);
                var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                output.NewLine = "\n";
                Print(save, output);
                output.Flush();
                return 0;
            }
            if (args.Length == 2 && args[0] == "time") {
                Time(File.ReadAllBytes(args[1]));
                return 0;
            }
            Console.Error.WriteLine("usage: NrbfFixture.exe write TEXT_IN DAT_OUT | read DAT_IN | time DAT_IN");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }

    // One operation a request, timed on its own, so that the caller counts what it asked for.
    static void Time(byte[] bytes) {
        var formatter = new BinaryFormatter();
        formatter.Binder = new AnyAssemblyBinder();
        object save = formatter.Deserialize(new MemoryStream(bytes));
        var written = new MemoryStream(bytes.Length * 2);
        var timer = new System.Diagnostics.Stopwatch();
        string request;
        while ((request = Console.ReadLine()) != null) {
            timer.Restart();
            if (request == "encode") {
                written.SetLength(0);
                formatter.Serialize(written, save);
            } else if (request == "decode") {
                formatter.Deserialize(new MemoryStream(bytes, false));
            } else {
                throw new FormatException("unknown request '" + request + "'");
            }
            timer.Stop();
            Console.Out.WriteLine(timer.Elapsed.TotalSeconds.ToString("R", CultureInfo.InvariantCulture));
            Console.Out.Flush();
        }
    }

    static SaveData Parse(string[] lines) {
        var save = new SaveData();
        bool intern = false;
        CaseSaveData current = null;
        int lineNumber = 0;
        foreach (string raw in lines) {
            ++lineNumber;
            string line = raw.TrimEnd('\r');
            if (line.Length == 0)
                continue;
            int at = 0;
            string word = Word(line, ref at);
            try {
                switch (word) {
                case "intern":
                    intern = true;
                    break;
                case "version":
                    save.savedVersion = Bits(Word(line, ref at));
                    break;
                case "ad":
                    save.adManagerSaveData.playedGames = Int(Word(line, ref at));
                    save.adManagerSaveData.removedAdvertisements = Bool(Word(line, ref at));
                    break;
                case "audio":
                    save.audioManagerSaveData.soundOn = Bool(Word(line, ref at));
                    save.audioManagerSaveData.musicOn = Bool(Word(line, ref at));
                    save.audioManagerSaveData.soundVolume = Bits(Word(line, ref at));
                    save.audioManagerSaveData.musicVolume = Bits(Word(line, ref at));
                    break;
                case "currency":
                    save.currencyManagerSaveData.normalCurrency = Bits(Word(line, ref at));
                    break;
                case "cases":
                    save.caseManagerSaveData.casesSaveData = NewList<CaseSaveData>(Word(line, ref at));
                    break;
                case "case":
                    current = new CaseSaveData();
                    current.skins = NewList<SkinSaveData>(Word(line, ref at));
                    current.uniqueID = Text(line, ref at, intern);
                    Add(save.caseManagerSaveData.casesSaveData, current);
                    break;
                case "skin":
                    var skin = new SkinSaveData();
                    skin.amountOwned = Int(Word(line, ref at));
                    skin.uniqueID = Text(line, ref at, intern);
                    if (current == null)
                        throw new FormatException("skin before any case");
                    Add(current.skins, skin);
                    break;
                default:
                    throw new FormatException("unknown record '" + word + "'");
                }
                if (at < line.Length)
                    throw new FormatException("trailing text");
            } catch (Exception e) {
                throw new FormatException("line " + lineNumber + ": " + e.Message, e);
            }
        }
        return save;
    }

    static List<T> NewList<T>(string capacity) {
        return capacity == "null" ? null : new List<T>(Int(capacity));
    }

    // Adding past the authored capacity would silently grow the array, which a test would miss.
    static void Add<T>(List<T> list, T item) {
        if (list == null)
            throw new FormatException("adding to a null list");
        if (list.Count == list.Capacity)
            throw new FormatException("list capacity " + list.Capacity + " is too small");
        list.Add(item);
    }

    static string Word(string line, ref int at) {
        while (at < line.Length && line[at] == ' ')
            ++at;
        int start = at;
        while (at < line.Length && line[at] != ' ')
            ++at;
        if (start == at)
            throw new FormatException("missing field");
        return line.Substring(start, at - start);
    }

    static string Text(string line, ref int at, bool intern) {
        while (at < line.Length && line[at] == ' ')
            ++at;
        if (string.CompareOrdinal(line, at, "null", 0, 4) == 0) {
            at += 4;
            return null;
        }
        if (at >= line.Length || line[at] != '"')
            throw new FormatException("expected a quoted string");
        var text = new StringBuilder();
        for (++at;; ++at) {
            if (at >= line.Length)
                throw new FormatException("unterminated string");
            char c = line[at];
            if (c == '"')
                break;
            if (c != '\\') {
                text.Append(c);
                continue;
            }
            if (++at >= line.Length)
                throw new FormatException("unterminated escape");
            switch (line[at]) {
            case '\\': text.Append('\\'); break;
            case '"': text.Append('"'); break;
            case 'u':
                text.Append((char)int.Parse(line.Substring(at + 1, 4), NumberStyles.HexNumber));
                at += 4;
                break;
            default: throw new FormatException("unknown escape");
            }
        }
        ++at;
        string value = text.ToString();
        return intern ? string.Intern(value) : value;
    }

    static int Int(string word) { return int.Parse(word, CultureInfo.InvariantCulture); }

    static bool Bool(string word) {
        if (word == "0")
            return false;
        if (word == "1")
            return true;
        throw new FormatException("expected 0 or 1");
    }

    static float Bits(string word) {
        if (word.Length != 8)
            throw new FormatException("expected 8 hex digits");
        int bits = int.Parse(word, NumberStyles.HexNumber, CultureInfo.InvariantCulture);
        return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
    }

    static string Hex(float value) {
        return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("X8");
    }

    static string Quote(string value) {
        if (value == null)
            return "null";
        var text = new StringBuilder("\"");
        foreach (char c in value) {
            if (c == '\\' || c == '"')
                text.Append('\\').Append(c);
            else if (c < 0x20 || c == 0x7F)
                text.Append("\\u").Append(((int)c).ToString("X4"));
            else
                text.Append(c);
        }
        return text.Append('"').ToString();
    }

    static string Capacity<T>(List<T> list) {
        return list == null ? "null" : list.Capacity.ToString(CultureInfo.InvariantCulture);
    }

    static void Print(SaveData save, TextWriter output) {
        output.WriteLine("version " + Hex(save.savedVersion));
        output.WriteLine("ad " + save.adManagerSaveData.playedGames.ToString(CultureInfo.InvariantCulture) + " " +
                         (save.adManagerSaveData.removedAdvertisements ? "1" : "0"));
        var audio = save.audioManagerSaveData;
        output.WriteLine("audio " + (audio.soundOn ? "1" : "0") + " " + (audio.musicOn ? "1" : "0") + " " +
                         Hex(audio.soundVolume) + " " + Hex(audio.musicVolume));
        output.WriteLine("currency " + Hex(save.currencyManagerSaveData.normalCurrency));
        var cases = save.caseManagerSaveData.casesSaveData;
        output.WriteLine("cases " + Capacity(cases));
        if (cases == null)
            return;
        foreach (CaseSaveData item in cases) {
            if (item == null) {
                output.WriteLine("nullcase");
                continue;
            }
            output.WriteLine("case " + Capacity(item.skins) + " " + Quote(item.uniqueID));
            if (item.skins == null)
                continue;
            foreach (SkinSaveData skin in item.skins) {
                if (skin == null)
                    output.WriteLine("nullskin");
                else
                    output.WriteLine("skin " + skin.amountOwned.ToString(CultureInfo.InvariantCulture) + " " +
                                     Quote(skin.uniqueID));
            }
        }
    }
}
