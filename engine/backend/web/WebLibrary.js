// The JavaScript half of the web backends (linked with --js-library): the browser's collation and
// number symbols, the data folder's IndexedDB storage, and the messages to the page. The C++
// half declares each function as extern "C" (engine/backend/web/*.cpp).

mergeInto(LibraryManager.library, {
  // Text in the wasm memory, as UTF-8 bytes that may be ill-formed: those read as U+FFFD, as
  // ICU's conversion reads them on the desktop.
  $caserollDecode: function(pointer, length) {
    if (!Module.caserollDecoder) {
      Module.caserollDecoder = new TextDecoder("utf-8");
    }
    return Module.caserollDecoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },

  // A copy of a JavaScript string in memory from malloc, which the caller frees.
  $caserollString__deps: ["malloc"],
  $caserollString: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  // --- Collation: collators live in a table, C++ holds their index.

  caseroll_collator_open: function(culture) {
    var table = Module.caserollCollators || (Module.caserollCollators = []);
    table.push(new Intl.Collator(UTF8ToString(culture), { usage: "sort" }));
    return table.length - 1;
  },

  caseroll_collator_compare__deps: ["$caserollDecode"],
  caseroll_collator_compare: function(handle, a, aLength, b, bLength) {
    return Module.caserollCollators[handle].compare(caserollDecode(a, aLength),
                                                    caserollDecode(b, bLength));
  },

  caseroll_collator_close: function(handle) {
    Module.caserollCollators[handle] = null;
  },

  // The culture itself or its nearest parent the browser has data for, else "en" (whose order
  // and symbols are the root ones): the lookup matcher answers [] for an unknown language, where
  // "best fit" would answer the browser's own default locale.
  caseroll_browser_locale__deps: ["$caserollString"],
  caseroll_browser_locale: function(culture) {
    var chosen = "en";
    try {
      var name = UTF8ToString(culture);
      if (name !== "" &&
          Intl.Collator.supportedLocalesOf([name], { localeMatcher: "lookup" }).length > 0) {
        chosen = name;
      }
    } catch (malformed) {
    }
    return caserollString(chosen);
  },

  // Decimal separator, minus sign, NaN and infinity, each ended by a zero byte, in one block.
  caseroll_number_symbols__deps: ["$caserollString"],
  caseroll_number_symbols: function(locale) {
    var format = new Intl.NumberFormat(UTF8ToString(locale), { useGrouping: false });
    var parts = format.formatToParts(-1.5);
    var minus = "-";
    var decimal = ".";
    for (var i = 0; i < parts.length; ++i) {
      if (parts[i].type === "minusSign") {
        // ICU's minus of right-to-left cultures carries its direction mark, which the browser
        // hands out as a literal before it.
        var before = i > 0 && parts[i - 1].type === "literal" ? parts[i - 1].value : "";
        minus = (/^[\u061C\u200E\u200F]+$/.test(before) ? before : "") + parts[i].value;
      } else if (parts[i].type === "decimal") {
        decimal = parts[i].value;
      }
    }
    return caserollString([decimal, minus, format.format(NaN), format.format(Infinity)]
                              .join("\0"));
  },

  // --- The data folder, kept in IndexedDB.

  caseroll_storage_mount__deps: ["$FS", "$IDBFS"],
  caseroll_storage_mount: function(folder) {
    var path = UTF8ToString(folder);
    var storage = Module.caserollStorage = {
      path: path,
      running: false,
      again: false,
      copies: 0,
      waiting: [],
    };
    // Resolves once every copy asked for so far has reached the storage.
    storage.idle = function() {
      return new Promise(function(resolve) {
        if (storage.running) {
          storage.waiting.push(resolve);
        } else {
          resolve(storage.copies);
        }
      });
    };
    // One copy at a time; asking during one makes one more after it.
    storage.save = function() {
      if (storage.running) {
        storage.again = true;
        return;
      }
      storage.running = true;
      FS.syncfs(false, function(error) {
        storage.running = false;
        if (error) {
          Module.ccall("caseroll_storage_failed", null, ["string"], [String(error)]);
        } else {
          ++storage.copies;
        }
        if (storage.again) {
          storage.again = false;
          storage.save();
        } else {
          storage.waiting.splice(0).forEach(function(resolve) { resolve(storage.copies); });
        }
      });
    };
    var loaded = function(problem) {
      Module.ccall("caseroll_storage_loaded", null, ["string"], [problem]);
    };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (error) {
      loaded("the folder cannot be mounted: " + error);
      return;
    }
    FS.syncfs(true, function(error) {
      loaded(error ? String(error.message || error) : "");
    });
  },

  caseroll_storage_save: function() {
    if (Module.caserollStorage) {
      Module.caserollStorage.save();
    }
  },

  // --- The page.

  caseroll_page_event__deps: ["$caserollDecode"],
  caseroll_page_event: function(name, detail, length) {
    if (Module.caserollEvent) {
      Module.caserollEvent(UTF8ToString(name), caserollDecode(detail, length));
    }
  },

  caseroll_page_parameter__deps: ["$caserollString"],
  caseroll_page_parameter: function(name) {
    return caserollString(new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
  },
});
