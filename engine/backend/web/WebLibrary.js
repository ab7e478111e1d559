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

  // Looks `path` up in one of the page's tables of sizes (path -> [width, height]) and writes the
  // size to `size` (two ints); 0 when the table lacks it.
  $engineSizeOf: function(table, path, size) {
    var known = table && table[UTF8ToString(path)];
    if (!known) {
      return 0;
    }
    HEAP32[size >> 2] = known[0];
    HEAP32[(size >> 2) + 1] = known[1];
    return 1;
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
    // Once the player has something kept, the browser is asked not to clear it when space runs
    // low; what it answers goes to the log.
    storage.persist = function() {
      var say = function(line) {
        if (Module.engineEvent) {
          Module.engineEvent("log", line);
        }
      };
      if (!navigator.storage || !navigator.storage.persist) {
        say("The browser cannot be asked to keep the game's data (no persistent storage here).");
        return;
      }
      navigator.storage.persist().then(function(granted) {
        say(granted ? "The browser keeps the game's data for good (persistent storage granted)."
                    : "The browser may clear the game's data when space runs low (persistent " +
                      "storage not granted).");
      }, function(error) {
        say("The browser did not answer the request for persistent storage (" + error + ").");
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
        } else if (++storage.copies === 1) {
          storage.persist();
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

  // --- The player's backups: a download, and the file picker.

  engine_shelf_download: function(name, bytes, length) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: "application/json" });
    var address = URL.createObjectURL(blob);
    var link = document.createElement("a");
    link.href = address;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(address); }, 60000);
  },

  engine_shelf_pick__deps: ["malloc", "free"],
  engine_shelf_pick: function() {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    var hand = function(name, data, problem) {
      var pointer = _malloc(Math.max(1, data.length));
      HEAPU8.set(data, pointer);
      Module.ccall("engine_shelf_picked", null, ["string", "number", "number", "string"],
                   [name, pointer, data.length, problem]);
      _free(pointer);
    };
    input.addEventListener("change", function() {
      var file = input.files && input.files[0];
      if (!file) {
        return;
      }
      file.arrayBuffer().then(function(buffer) {
        hand(file.name, new Uint8Array(buffer), "");
      }, function(error) {
        hand(file.name, new Uint8Array(0), "cannot be read: " + (error.message || error));
      });
    });
    input.click();
  },

  // --- Files that arrive after the start: the page lists them in Module.engineAwaited, by path,
  // as [width, height] (0 for what is not an image), and takes each away once it is there.

  engine_file_awaited__deps: ["$engineSizeOf"],
  engine_file_awaited: function(path, size) {
    return engineSizeOf(Module.engineAwaited, path, size);
  },

  // --- Images through the browser's own decoders: the page lists every image's size in
  // Module.engineImageSizes, by path, as [width, height]. The file's bytes are decoded by
  // createImageBitmap without premultiplying or converting colours, and read back through a
  // WebGL context of their own exactly as decoded (a 2D canvas would premultiply them); the
  // pixels go to engine_image_decoded, in a task after the call.

  engine_image_size__deps: ["$engineSizeOf"],
  engine_image_size: function(path, size) {
    return engineSizeOf(Module.engineImageSizes, path, size);
  },

  engine_image_decode__deps: ["malloc", "free", "$FS"],
  engine_image_decode: function(pathAddress) {
    var path = UTF8ToString(pathAddress);
    var hand = function(pixels, width, height, error) {
      var at = pixels ? _malloc(pixels.length) : 0;
      if (at) {
        HEAPU8.set(pixels, at);
      }
      Module.ccall("engine_image_decoded", null, ["string", "number", "number", "number", "string"],
                   [path, at, width, height, error]);
      if (at) {
        _free(at);
      }
    };
    var readBack = function(bitmap) {
      var gl = Module.engineImageReader;
      if (!gl) {
        gl = Module.engineImageReader = document.createElement("canvas").getContext("webgl");
        if (!gl) {
          throw new Error("the browser gives no WebGL context to read it back");
        }
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      }
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      var framebuffer = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      // The texture's first row is the image's top one, and readPixels starts there.
      var pixels = new Uint8Array(bitmap.width * bitmap.height * 4);
      gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(framebuffer);
      gl.deleteTexture(texture);
      return pixels;
    };
    Promise.resolve().then(function() {
      return createImageBitmap(new Blob([FS.readFile(path)]),
                               { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    }).then(function(bitmap) {
      try {
        return [readBack(bitmap), bitmap.width, bitmap.height];
      } finally {
        bitmap.close();
      }
    }).then(function(decoded) {
      hand(decoded[0], decoded[1], decoded[2], "");
    }, function(error) {
      hand(null, 0, 0, "the browser cannot decode it (" + (error.message || error) + ")");
    });
  },

  // --- Sound: a browser plays none until the player touches the page, clicks or presses a key,
  // so the sound starts there (engine_sound_start), in the gesture, where a phone lets a new
  // audio context run. Emscripten's OpenAL resumes its context on the first touchstart, which a
  // phone does not count as a gesture; every gesture the browser counts (the end of a touch among
  // them) resumes it here, until it runs.

  // Emscripten's OpenAL looks at every playing source forty times a second, queueing a tenth of
  // a second ahead; the game's sounds are whole clips, so five times a second with half a second
  // queued plays the same and leaves the page idle between. Called before the first context.
  engine_sound_pace__deps: ["$AL"],
  engine_sound_pace: function() {
    AL.QUEUE_INTERVAL = 200;
    AL.QUEUE_LOOKAHEAD = 0.5;
  },

  engine_sound_at_gesture__deps: ["$AL"],
  engine_sound_at_gesture: function() {
    var events = ["pointerup", "touchend", "mousedown", "keydown", "click"];
    var gesture = function() {
      Module["_engine_sound_start"]();
      var waiting = false;
      for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (context && context.state !== "running") {
          waiting = true;
          context.resume();
        }
      }
      if (!waiting) {
        events.forEach(function(name) { document.removeEventListener(name, gesture, true); });
      }
    };
    events.forEach(function(name) { document.addEventListener(name, gesture, true); });
  },

  // --- The canvas's size. SDL makes it 1x1 pixels for a moment to learn whether the page's
  // style sizes it (ours always does), then gives it its size again; each change of size makes
  // WebGL allocate its drawing buffer anew, which the page has made at the right size already
  // (tools/web/index.html). So the probe leaves the canvas alone, and so does a size it has.

  emscripten_set_canvas_element_size: function(target, width, height) {
    var canvas = Module.canvas;
    if ((width !== 1 || height !== 1) && (canvas.width !== width || canvas.height !== height)) {
      canvas.width = width;
      canvas.height = height;
    }
    return 0;
  },

  // --- The main loop: a frame in each animation frame while something moves; at rest none is
  // asked for, and a timer, input on the page or a wake brings the next. A hidden page runs no
  // frame and its sound is paused until it shows again.

  engine_loop_start__deps: ["$AL"],
  engine_loop_start: function() {
    var loop = Module.engineLoop = { frame: 0, timer: 0, ended: false, paused: [] };
    var run = function() {
      loop.frame = 0;
      if (loop.ended || document.hidden) {
        return;
      }
      var rest = Module["_engine_loop_frame"]();
      if (rest < 0) {
        loop.ended = true;
      } else if (loop.frame) {
        // A wake during the frame (a file that arrived, a failed save) has asked for the next
        // one already: a timer too would start a second line of frames beside it.
      } else if (rest === 0) {
        loop.frame = requestAnimationFrame(run);
      } else {
        // A timer that falls due runs its frame at once: an animation frame asked for only to
        // find the screen still would cost a frame of the page's own for nothing.
        loop.timer = setTimeout(function() {
          loop.timer = 0;
          if (!loop.frame) {
            run();
          }
        }, Math.ceil(rest * 1000));
      }
    };
    loop.wake = function() {
      if (loop.timer) {
        clearTimeout(loop.timer);
        loop.timer = 0;
      }
      if (!loop.frame && !loop.ended && !document.hidden) {
        loop.frame = requestAnimationFrame(run);
      }
    };
    // Seen before the game's own handlers, and never stopped by them.
    ["pointerdown", "pointermove", "pointerup", "pointercancel", "mousedown", "mousemove",
     "mouseup", "touchstart", "touchmove", "touchend", "touchcancel", "wheel", "keydown", "keyup",
     "resize", "focus", "pageshow"].forEach(function(name) {
      window.addEventListener(name, loop.wake, { capture: true, passive: true });
    });
    document.addEventListener("visibilitychange", function() {
      var contexts = [];
      for (var id in AL.contexts) {
        if (AL.contexts[id] && AL.contexts[id].audioCtx) {
          contexts.push(AL.contexts[id].audioCtx);
        }
      }
      if (document.hidden) {
        if (loop.frame) {
          cancelAnimationFrame(loop.frame);
          loop.frame = 0;
        }
        if (loop.timer) {
          clearTimeout(loop.timer);
          loop.timer = 0;
        }
        // Only what plays now is paused, and so only that resumes.
        loop.paused = contexts.filter(function(context) { return context.state === "running"; });
        loop.paused.forEach(function(context) { context.suspend(); });
      } else {
        loop.paused.splice(0).forEach(function(context) { context.resume(); });
        loop.wake();
      }
    });
    loop.wake();
  },

  // The next step of the game's piecewise work, in a task of its own. Before the loop runs (the
  // start's steps) a message to the page itself, which the browser hands on at once, where a
  // chain of timers would wait 4 ms a step after the first few; once frames run, a timer, which
  // leaves them that room.
  engine_pieces_schedule: function() {
    var step = function() { Module["_engine_pieces_step"](); };
    if (Module.engineLoop) {
      setTimeout(step, 0);
      return;
    }
    if (!Module.enginePieces) {
      var channel = new MessageChannel();
      channel.port1.onmessage = step;
      Module.enginePieces = channel.port2;
    }
    Module.enginePieces.postMessage(0);
  },

  engine_loop_wake: function() {
    if (Module.engineLoop) {
      Module.engineLoop.wake();
    }
  },

  // --- The page.

  engine_page_event__deps: ["$engineDecode"],
  engine_page_event: function(name, detail, length) {
    if (Module.engineEvent) {
      Module.engineEvent(UTF8ToString(name), engineDecode(detail, length));
    }
  },

  engine_page_reduced_motion: function() {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches
               ? 1 : 0;
  },

  engine_page_parameter__deps: ["$engineString"],
  engine_page_parameter: function(name) {
    return engineString(new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
  },

  engine_page_entropy: function() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  },
});
