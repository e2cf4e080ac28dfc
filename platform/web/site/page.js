// The page side of the web host (platform/web/BrowserCalls.cpp): the canvas,
// the user's input queued for the program, its files fetched and checked
// against the build's manifest before it starts, and `window.navkit`, which
// tests and benchmarks use.
//
// Input goes into a queue, and the page wakes the program (navkit_wake) to
// take it; at the end of each wake the program says when it wants the next
// one besides (scheduleWake). Between wakes nothing runs, so an idle program
// costs nothing.
'use strict';

(function () {
    const program = document.currentScript.dataset.program;
    const params = new URLSearchParams(location.search);
    const canvas = document.getElementById('screen');
    const screenWidth = canvas.width;
    const screenHeight = canvas.height;
    const context = canvas.getContext('2d', { alpha: false });
    const frame = context.createImageData(screenWidth, screenHeight);

    // The kinds of web::InputKind.
    const Input = {
        Press: 1, Move: 2, Release: 3, RightClick: 4, KeyDown: 5, KeyUp: 6, Text: 7,
        Wheel: 8, Paste: 9, Advance: 10, Dump: 11, FocusLost: 12, Repaint: 13, Stored: 14,
    };
    // ui::Modifiers.
    const Shift = 1, Ctrl = 2, Alt = 4;

    let wakeProgram = null;
    let programWaits = false;
    const settledWaiters = [];
    // Answers the program owes the page, by request number.
    const answerWaiters = new Map();
    let nextRequest = 1;

    function request(kind, fields) {
        const number = nextRequest++;
        return new Promise(resolve => {
            answerWaiters.set(number, resolve);
            queueInput(kind, [...fields, number]);
        });
    }

    function answer(number, value) {
        const waiter = answerWaiters.get(number);
        answerWaiters.delete(number);
        if (waiter)
            waiter(value);
    }
    let markReady;
    const ready = new Promise(resolve => { markReady = resolve; });
    let firstFrameShown = false;

    function queueInput(kind, fields, text) {
        navkit.queue.push({ kind, fields: fields || [], text: text || '' });
        programWaits = false;
        if (wakeProgram) {
            const wake = wakeProgram;
            wakeProgram = null;
            wake();
        }
    }

    function wake() {
        window.Module._navkit_wake();
    }

    function settle() {
        while (settledWaiters.length)
            settledWaiters.shift()();
    }

    const navkit = {
        program,
        queue: [],
        virtualClock: params.get('clock') === 'virtual',
        // Whether the program's files were checked by their SHA-256 (set
        // below, where the browser hashes).
        checkedByHash: false,
        ready,

        // Called by the program at the end of each wake, when it has handled
        // everything queued: it is woken again when input comes or, with a
        // timeout of 0 or more, once that many milliseconds have passed.
        scheduleWake(timeoutMs) {
            if (navkit.queue.length) {
                queueMicrotask(wake);
                return;
            }
            programWaits = true;
            settle();
            let timer = null;
            // Woken once the event handler that queued the input has
            // returned, never inside it.
            wakeProgram = () => {
                if (timer !== null)
                    clearTimeout(timer);
                queueMicrotask(wake);
            };
            if (timeoutMs >= 0) {
                timer = setTimeout(() => {
                    wakeProgram = null;
                    wake();
                }, timeoutMs);
            }
        },
        present(rgba, width, height) {
            frame.data.set(rgba);
            context.putImageData(frame, 0, 0);
            if (!firstFrameShown) {
                firstFrameShown = true;
                clearTimeout(loadingShown);
                document.body.classList.add('running');
                markReady();
                // Registering takes the page a few milliseconds: not inside
                // the wake that shows the first frame.
                setTimeout(keepOfflineCopy, 0);
            }
        },
        setClipboard(text) {
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).catch(() => {});
        },
        answerDump(number, state) {
            answer(number, state);
        },
        answerRepaint(number, milliseconds) {
            answer(number, milliseconds);
        },
        programEnded() {
            document.body.classList.remove('running');
            document.body.classList.add('ended');
            // Opened again as it was opened, with the same query.
            document.getElementById('reopen').href = location.pathname.replace(/^.*\//, '') + location.search;
            programWaits = true;
            settle();
        },

        // For tests and benchmarks.
        settled() {
            if (programWaits && !navkit.queue.length)
                return Promise.resolve();
            return new Promise(resolve => settledWaiters.push(resolve));
        },
        advance(milliseconds) {
            queueInput(Input.Advance, [milliseconds]);
        },
        dump() {
            return request(Input.Dump, []);
        },
        // Milliseconds for `count` paints of the main window as it stands.
        benchRepaint(count) {
            return request(Input.Repaint, [count]);
        },
    };
    window.navkit = navkit;

    // The screen at a whole number of device pixels per screen pixel, as
    // large as the window allows.
    function fitScreen() {
        const ratio = window.devicePixelRatio || 1;
        const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / screenWidth, window.innerHeight * ratio / screenHeight)));
        canvas.style.width = (screenWidth * scale / ratio) + 'px';
        canvas.style.height = (screenHeight * scale / ratio) + 'px';
    }
    window.addEventListener('resize', fitScreen);
    fitScreen();

    function screenPoint(event) {
        const box = canvas.getBoundingClientRect();
        return [
            Math.floor((event.clientX - box.left) * screenWidth / box.width),
            Math.floor((event.clientY - box.top) * screenHeight / box.height),
        ];
    }

    // The stylus: one pointer at a time, the first that touches.
    let stylus = null;
    let lastPointerType = 'mouse';
    canvas.addEventListener('pointerdown', event => {
        lastPointerType = event.pointerType;
        event.preventDefault();
        canvas.focus();
        if (stylus !== null || event.button !== 0)
            return;
        stylus = event.pointerId;
        canvas.setPointerCapture(event.pointerId);
        // A finger is told apart from a mouse or a pen: the slide rule's
        // hold repeat has a rule of its own for it.
        queueInput(Input.Press, [...screenPoint(event), event.pointerType === 'touch' ? 1 : 0]);
    });
    canvas.addEventListener('pointermove', event => {
        if (event.pointerId === stylus)
            queueInput(Input.Move, screenPoint(event));
    });
    function liftStylus(event) {
        if (event.pointerId !== stylus)
            return;
        stylus = null;
        queueInput(Input.Release, screenPoint(event));
    }
    canvas.addEventListener('pointerup', liftStylus);
    canvas.addEventListener('pointercancel', liftStylus);
    // The right button is the hold gesture at once; a finger held long is
    // the hold the program times itself, so the browser's own long-press
    // menu stays away.
    canvas.addEventListener('contextmenu', event => {
        event.preventDefault();
        if (lastPointerType === 'mouse' && stylus === null)
            queueInput(Input.RightClick, screenPoint(event));
    });

    // Keys as X keysyms (platform/ui/Key.h).
    const namedKeys = {
        ' ': 0x20, Backspace: 0xff08, Tab: 0xff09, Enter: 0xff0d, Escape: 0xff1b, Delete: 0xffff,
        Home: 0xff50, ArrowLeft: 0xff51, ArrowUp: 0xff52, ArrowRight: 0xff53, ArrowDown: 0xff54,
        PageUp: 0xff55, PageDown: 0xff56, End: 0xff57,
    };
    const keysAtPlace = {
        NumpadEnter: 0xff8d, NumpadDecimal: 0xffae, NumpadComma: 0xffac, NumpadSubtract: 0xffad,
        ShiftLeft: 0xffe1, ShiftRight: 0xffe2, ControlLeft: 0xffe3, ControlRight: 0xffe4,
        AltLeft: 0xffe9, AltRight: 0xffea,
        // A punctuation key is named by its unshifted character, as X names it.
        Minus: 0x2d, Equal: 0x3d, Comma: 0x2c, Period: 0x2e, Slash: 0x2f, Semicolon: 0x3b,
        Quote: 0x27, BracketLeft: 0x5b, BracketRight: 0x5d, Backslash: 0x5c, Backquote: 0x60,
    };
    for (let digit = 0; digit <= 9; ++digit) {
        keysAtPlace['Numpad' + digit] = 0xffb0 + digit;
        keysAtPlace['Digit' + digit] = 0x30 + digit;
    }
    for (let f = 1; f <= 12; ++f)
        namedKeys['F' + f] = 0xffbe + f - 1;

    function modifiersOf(event) {
        return (event.shiftKey ? Shift : 0) | (event.ctrlKey ? Ctrl : 0) | (event.altKey ? Alt : 0);
    }

    function keysymOf(event) {
        const code = event.code || '';
        // With Ctrl or Alt held a letter key means its Latin letter whatever
        // the layout, so that Ctrl+C copies under a Russian layout too.
        if ((event.ctrlKey || event.altKey) && /^Key[A-Z]$/.test(code))
            return code.charCodeAt(3) + 0x20;
        // The numeric keypad and the modifiers are named by their place; a
        // digit or punctuation key by its place too, but only where the
        // layout puts a Latin character on it (a key that types a Cyrillic
        // letter types it, as on the desktop, and is no key of its own).
        const typesLatin = /^[\x21-\x7e]$/.test(event.key);
        if (code in keysAtPlace && (typesLatin || !/^(Digit|Minus|Equal|Comma|Period|Slash|Semicolon|Quote|Bracket|Backslash|Backquote)/.test(code)))
            return keysAtPlace[code];
        if (event.key in namedKeys)
            return namedKeys[event.key];
        if (/^[A-Za-z]$/.test(event.key))
            return event.key.toLowerCase().charCodeAt(0);
        if (/^[\x21-\x7e]$/.test(event.key))
            return event.key.charCodeAt(0);
        return 0;
    }

    // Keys the browser keeps: reload, full screen, its developer tools and
    // its zoom (the screen follows the window's new size).
    function browserKeeps(event) {
        if (/^F(5|11|12)$/.test(event.key))
            return true;
        if (event.ctrlKey && /^(KeyR|KeyW|KeyT|Equal|Minus|Digit0|NumpadAdd|NumpadSubtract|Numpad0)$/.test(event.code) && !event.altKey)
            return true;
        return event.ctrlKey && event.shiftKey && /^Key[IJC]$/.test(event.code);
    }

    function isCharacter(key) {
        return [...key].length === 1 && key >= ' ';
    }

    window.addEventListener('keydown', event => {
        if (event.isComposing || browserKeeps(event))
            return;
        // Ctrl+V comes as the browser's paste, which brings the clipboard.
        if (event.ctrlKey && !event.altKey && event.code === 'KeyV')
            return;
        event.preventDefault();
        const keysym = keysymOf(event);
        if (keysym)
            queueInput(Input.KeyDown, [keysym, modifiersOf(event), event.repeat ? 1 : 0]);
        if (isCharacter(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey)
            queueInput(Input.Text, [], event.key);
    });
    window.addEventListener('keyup', event => {
        if (browserKeeps(event) || (event.ctrlKey && event.code === 'KeyV'))
            return;
        const keysym = keysymOf(event);
        if (keysym) {
            event.preventDefault();
            queueInput(Input.KeyUp, [keysym, modifiersOf(event)]);
        }
    });
    document.addEventListener('paste', event => {
        event.preventDefault();
        const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
        queueInput(Input.Paste, [], text);
    });

    // The wheel in notches: 100 pixels or 3 lines a notch, as browsers
    // report one turn of a mouse wheel. Shift+wheel may come sideways.
    let wheelRemainder = 0;
    window.addEventListener('wheel', event => {
        event.preventDefault();
        const delta = event.deltaY !== 0 ? event.deltaY : event.deltaX;
        const perNotch = event.deltaMode === 1 ? 3 : event.deltaMode === 2 ? 1 : 100;
        wheelRemainder += -delta / perNotch;
        const whole = Math.trunc(wheelRemainder);
        if (whole === 0)
            return;
        wheelRemainder -= whole;
        // A wheel turned further than a hundred notches at once is a hundred.
        const notches = Math.max(-100, Math.min(100, whole));
        const [x, y] = screenPoint(event);
        queueInput(Input.Wheel, [x, y, notches, modifiersOf(event)]);
    }, { passive: false });

    window.addEventListener('blur', () => {
        stylus = null;
        queueInput(Input.FocusLost);
    });

    // Another tab saved its settings: the program takes them in beside its own.
    window.addEventListener('storage', event => {
        if (event.key === null || event.key === 'navkit:' + program + ':settings.reg')
            queueInput(Input.Stored);
    });

    // ---- Loading: the program's files, all of one build ----
    //
    // build.json lists every file of the build with its SHA-256 and size. The
    // wasm and the glyph atlas are fetched at once, beside the manifest, and
    // checked against it; a copy of another build (an older one the browser
    // kept) is fetched again past every cache under a name of its content;
    // the wasm is compiled while it is checked. The program's script comes
    // with the page (program.html.in) and is checked with it (checkPage).
    // Only when all of them are of the manifest's build does the program
    // start; otherwise the page says so.

    const loadingText = document.getElementById('loading-text');
    const loadingProgress = document.getElementById('loading-progress');
    const loadingDetail = document.getElementById('loading-detail');
    const subtle = window.crypto && window.crypto.subtle;
    navkit.checkedByHash = Boolean(subtle);

    // Files of two builds: the right ones could not be had.
    class MixedBuild extends Error {}

    function say(text, detail) {
        loadingText.textContent = text;
        loadingDetail.textContent = detail || '';
        showLoading();
    }

    // What is loading is shown only once the wait is long enough to be
    // noticed, or at once when there is something to say.
    const noticedAfterMs = 300;
    function showLoading() {
        document.body.classList.add('waiting');
    }
    const loadingShown = setTimeout(showLoading, noticedAfterMs);

    // Bytes received of each file, against their sizes in the manifest.
    const received = new Map();
    let expectedBytes = 0;
    function showProgress() {
        if (expectedBytes <= 0)
            return;
        let bytes = 0;
        for (const count of received.values())
            bytes += count;
        const part = Math.min(1, bytes / expectedBytes);
        loadingProgress.value = part;
        loadingDetail.textContent = Math.floor(100 * part) + ' %';
    }

    // `whileComing`, if given, is handed a copy of the answer to read as it
    // comes.
    async function fetchBytes(url, cache, name, whileComing) {
        const response = await fetch(url, { cache });
        if (!response.ok)
            throw new Error(name + ': HTTP ' + response.status);
        if (whileComing)
            whileComing(response.clone());
        if (!response.body)
            return new Uint8Array(await response.arrayBuffer());
        const reader = response.body.getReader();
        const chunks = [];
        let length = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            chunks.push(value);
            length += value.length;
            received.set(name, length);
            showProgress();
        }
        const bytes = new Uint8Array(length);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    }

    // Whether the bytes are the file the manifest lists; by size alone where
    // the browser offers no hashing (a page not served over https).
    async function isListed(bytes, entry) {
        if (bytes.length !== entry.size)
            return false;
        if (!subtle)
            return true;
        const digest = new Uint8Array(await subtle.digest('SHA-256', bytes));
        return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('') === entry.sha256;
    }

    const manifest = fetch('build.json', { cache: 'no-cache' }).then(response => {
        if (!response.ok)
            throw new Error('build.json: HTTP ' + response.status);
        return response.json();
    });
    function entryOf(listing, name) {
        const entry = listing.files && listing.files[name];
        if (!entry)
            throw new Error(name + ' is missing from build.json');
        return entry;
    }
    const contentName = (name, entry) => name + '?v=' + entry.sha256.slice(0, 16);

    // The file's bytes once they are known to be the manifest's, put to use
    // by `use` (the wasm compiled): the first bytes are put to use as soon as
    // they come, beside their check, and taken only if they pass it. Their
    // answer may be put to use while it comes too (`whileComing`, whose
    // result `use` is handed).
    async function checkedFile(name, use = bytes => bytes, whileComing = () => null) {
        let early = null;
        const first = fetchBytes(name, 'default', name, response => (early = whileComing(response)));
        first.catch(() => {});
        const used = first.then(bytes => use(bytes, early));
        used.catch(() => {});
        const entry = entryOf(await manifest, name);
        const bytes = await first;
        if (await isListed(bytes, entry))
            return used;
        say('Файлы программы из разных версий: загружаю нужные…');
        received.delete(name);
        const again = await fetchBytes(contentName(name, entry), 'reload', name);
        if (await isListed(again, entry))
            return use(again, null);
        throw new MixedBuild(name);
    }

    // The page itself, page.js and the program's script (which the page
    // loads beside page.js, so that it comes as early) must be of the build
    // as well. A copy the browser kept from before is fetched anew, and the
    // page is loaded again, once.
    const reloadedKey = 'navkit:' + program + ':reloaded for build';
    const scriptName = program + '.js';
    const pageFiles = [program + '.html', 'page.js', scriptName];
    const programScript = document.getElementById('program-script');
    const scriptCame = new Promise(resolve => programScript.addEventListener('load', resolve));
    // The copies the page runs, as the browser keeps them, read back beside
    // the manifest's download: the page and page.js are here already, the
    // script once it has come (asked for earlier, it would come twice).
    const keptCopy = name => fetch(name, { cache: 'force-cache' }).then(response => response.arrayBuffer());
    // A script the page names by its SHA-256 (its integrity, written into the
    // page when the site is sealed) runs only when it is those very bytes, so
    // the page, once it is known to be of the build, vouches for it (null)
    // and no copy of it is read back; one the browser refused is read back
    // and checked as any other.
    const scriptCopy = programScript.integrity
        ? new Promise(resolve => {
            programScript.addEventListener('load', () => resolve(null));
            programScript.addEventListener('error', () => resolve(keptCopy(scriptName)));
        })
        : scriptCame.then(() => keptCopy(scriptName));
    const keptCopies = pageFiles.map(name => (name === scriptName ? scriptCopy : keptCopy(name)));
    // The tab's and the site's storage are opened by their first use, which
    // waits for the browser's own process: done while the wasm comes, not at
    // the program's start, which reads its settings. Whether the page was
    // loaded again for a build is known from then on.
    // Unknown (undefined) until then.
    let reloadedForBuild;
    scriptCame.then(() => setTimeout(() => {
        reloadedForBuild = null;
        try {
            reloadedForBuild = sessionStorage.getItem(reloadedKey);
            localStorage.getItem('navkit:' + program + ':settings.reg');
        } catch (e) {
            // No storage: nothing was kept, and the program starts on its
            // defaults.
        }
    }, 0));
    keptCopies.forEach(copy => copy.catch(() => {}));
    async function checkPage(listing) {
        const own = await Promise.all(keptCopies.map((copy, i) => copy.then(bytes => bytes === null || isListed(new Uint8Array(bytes), entryOf(listing, pageFiles[i])))));
        if (own.every(Boolean))
            return;
        let reloaded = null;
        try {
            reloaded = sessionStorage.getItem(reloadedKey);
        } catch (e) {
            // No session storage: no second try either.
            reloaded = listing.build;
        }
        if (reloaded === listing.build)
            throw new MixedBuild(pageFiles.join(', '));
        say('Программа обновилась: загружаю новую версию…');
        await Promise.all([...pageFiles, 'navkit.css'].map(name => fetch(name, { cache: 'reload' })));
        sessionStorage.setItem(reloadedKey, listing.build);
        location.reload();
        return new Promise(() => {});
    }

    function failed(error) {
        loadingProgress.hidden = true;
        if (error instanceof MixedBuild)
            say('Файлы программы из разных версий, а нужных сейчас нет.', 'Обновите страницу немного позже.');
        else
            say('Программа не загрузилась. Проверьте сеть и обновите страницу.', String(error && error.message || error));
        console.error('navkit: ' + (error instanceof MixedBuild ? 'files of another build: ' : '') + (error && error.message || error));
    }

    // The wasm is compiled as it comes, and from its bytes where its answer
    // cannot be (a server that does not call it application/wasm).
    const wasm = checkedFile(program + '.wasm', (bytes, streamed) => (streamed || Promise.reject()).catch(() => WebAssembly.compile(bytes)),
        response => {
            if (!WebAssembly.compileStreaming)
                return null;
            const streamed = WebAssembly.compileStreaming(response);
            streamed.catch(() => {});
            return streamed;
        });
    const atlas = checkedFile(program + '.atlas');
    wasm.catch(failed);
    atlas.catch(failed);
    const pageChecked = manifest.then(listing => {
        expectedBytes = entryOf(listing, program + '.wasm').size + entryOf(listing, program + '.atlas').size;
        showProgress();
        return checkPage(listing);
    });
    pageChecked.catch(failed);
    // A script the page names by its hash that did not run is of another
    // build or did not come: which of the two, the check of the page's files
    // tells.
    programScript.addEventListener('error', () => {
        const notLoaded = () => failed(new Error(scriptName + ' did not load'));
        if (programScript.integrity)
            pageChecked.then(notLoaded, () => {});
        else
            notLoaded();
    });

    // The program's script runs once page.js has. Its wasm, known to be the
    // manifest's, is instantiated at once (which runs none of its code), and
    // the program starts only once the page and the script are known to be
    // of the wasm's build too, and its glyphs have come and are known to be.
    // The program copies the glyphs into its memory at its start
    // (web::takeGlyphAtlas), and the page lets go of them.
    let glyphAtlas = new Uint8Array(0);
    navkit.glyphAtlasSize = () => glyphAtlas.length;
    navkit.takeGlyphAtlas = () => {
        const bytes = glyphAtlas;
        glyphAtlas = new Uint8Array(0);
        return bytes;
    };
    window.Module = {
        canvas,
        navkit,
        instantiateWasm(imports, receive) {
            wasm.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
                // A script of another build may not fit the wasm: that the
                // page says once it has checked the page's files.
                .catch(error => pageChecked.then(() => failed(error), () => {}));
            return {};
        },
        preRun: [() => {
            Module.addRunDependency('program files');
            Promise.all([atlas, pageChecked]).then(([bytes]) => {
                glyphAtlas = bytes;
                if (reloadedForBuild !== null) {
                    try {
                        sessionStorage.removeItem(reloadedKey);
                    } catch (e) {
                        // Nothing was kept.
                    }
                }
                Module.removeRunDependency('program files');
            }, () => {});
        }],
    };

    // The offline copy is made only once the program shows its first frame,
    // so that on a first visit its download never competes with the
    // program's own.
    function keepOfflineCopy() {
        if (!('serviceWorker' in navigator) || params.get('offline') === 'no')
            return;
        navigator.serviceWorker.register('sw.js').catch(error => console.warn('navkit: no offline copy: ' + error));
    }
})();
