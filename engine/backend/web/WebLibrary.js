// The JavaScript half of the web backends (linked with --js-library): the browser's collation and
// number symbols, the data folder's IndexedDB storage, the files the page brings after the start,
// sound once the player touches the page, and the messages to the page. The C++ half declares
// each function as extern "C" (engine/backend/web/*.cpp).

mergeInto(LibraryManager.library, {
  // Text in the wasm memory, as UTF-8 bytes that may be ill-formed: those read as U+FFFD, as
  // ICU's conversion reads them on the desktop.
  $engineDecode: function(pointer, length) {
    if (!Module.engineDecoder) {
      Module.engineDecoder = new TextDecoder("utf-8");
    }
    return Module.engineDecoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },

  // A copy of a JavaScript string in memory from malloc, which the caller frees.
  $engineString__deps: ["malloc"],
  $engineString: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  // --- Collation: collators live in a table, C++ holds their index.

  engine_collator_open: function(culture) {
    var table = Module.engineCollators || (Module.engineCollators = []);
    table.push(new Intl.Collator(UTF8ToString(culture), { usage: "sort" }));
    return table.length - 1;
  },

  engine_collator_compare__deps: ["$engineDecode"],
  engine_collator_compare: function(handle, a, aLength, b, bLength) {
    return Module.engineCollators[handle].compare(engineDecode(a, aLength),
                                                    engineDecode(b, bLength));
  },

  engine_collator_close: function(handle) {
    Module.engineCollators[handle] = null;
  },

  // The culture itself or its nearest parent the browser has data for, else "en" (whose order
  // and symbols are the root ones): the lookup matcher answers [] for an unknown language, where
  // "best fit" would answer the browser's own default locale.
  engine_browser_locale__deps: ["$engineString"],
  engine_browser_locale: function(culture) {
    var chosen = "en";
    try {
      var name = UTF8ToString(culture);
      if (name !== "" &&
          Intl.Collator.supportedLocalesOf([name], { localeMatcher: "lookup" }).length > 0) {
        chosen = name;
      }
    } catch (malformed) {
    }
    return engineString(chosen);
  },

  // Decimal separator, minus sign, NaN and infinity, each ended by a zero byte, in one block.
  engine_number_symbols__deps: ["$engineString"],
  engine_number_symbols: function(locale) {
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
    return engineString([decimal, minus, format.format(NaN), format.format(Infinity)]
                              .join("\0"));
  },

  // --- The data folder, kept in IndexedDB.

  engine_storage_mount__deps: ["$FS", "$IDBFS"],
  engine_storage_mount: function(folder) {
    var path = UTF8ToString(folder);
    var storage = Module.engineStorage = {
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
          Module.ccall("engine_storage_failed", null, ["string"], [String(error)]);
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
      Module.ccall("engine_storage_loaded", null, ["string"], [problem]);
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

  engine_storage_save: function() {
    if (Module.engineStorage) {
      Module.engineStorage.save();
    }
  },

  // --- Files that arrive after the start: the page lists them in Module.engineAwaited, by path,
  // as [width, height] (0 for what is not an image), and takes each away once it is there.

  engine_file_awaited: function(path, size) {
    var awaited = Module.engineAwaited && Module.engineAwaited[UTF8ToString(path)];
    if (!awaited) {
      return 0;
    }
    HEAP32[size >> 2] = awaited[0];
    HEAP32[(size >> 2) + 1] = awaited[1];
    return 1;
  },

  // --- Sound: a browser keeps an audio context suspended until a touch, a click or a key.
  // Emscripten's OpenAL resumes its context on the first touchstart, which a phone does not
  // count as a gesture; every gesture the browser counts (the end of a touch among them) resumes
  // it here, until it runs.

  engine_sound_on_gesture__deps: ["$AL"],
  engine_sound_on_gesture: function() {
    var events = ["pointerup", "touchend", "mousedown", "keydown", "click"];
    var resume = function() {
      var waiting = false;
      for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (context && context.state !== "running") {
          waiting = true;
          context.resume();
        }
      }
      if (!waiting) {
        events.forEach(function(name) { document.removeEventListener(name, resume, true); });
      }
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
  },

  // --- The page.

  engine_page_event__deps: ["$engineDecode"],
  engine_page_event: function(name, detail, length) {
    if (Module.engineEvent) {
      Module.engineEvent(UTF8ToString(name), engineDecode(detail, length));
    }
  },

  engine_page_parameter__deps: ["$engineString"],
  engine_page_parameter: function(name) {
    return engineString(new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
  },

  engine_page_entropy: function() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  },
});
