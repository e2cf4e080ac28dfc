// The index page keeps both programs for use without the network once it
// has been shown (sw.js); nothing else runs here.
'use strict';

if ('serviceWorker' in navigator)
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
